#pragma once
// The headword list: a list view over a model that the dictionary fills as a TStrings.
// Items are the 8-bit (Windows-1250) headwords, shown converted to Unicode. A model with
// uniform rows keeps 36,000 headwords fast; a refill is one model reset, so the view
// repaints once per batch.

#include <QAbstractListModel>
#include <QListView>
#include <vector>

#include "WordList.h"

namespace merolt {

class TWordListModel : public QAbstractListModel, public TStrings {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // TStrings: changes between BeginUpdate and EndUpdate reach the view at EndUpdate.
    void BeginUpdate() override;
    void EndUpdate() override;
    void Clear() override;
    void Add(const AnsiString& Item) override;
    int Count() const override { return static_cast<int>(FItems.size()); }

    const AnsiString& Item(int Row) const { return FItems[static_cast<size_t>(Row)]; }

    int rowCount(const QModelIndex& Parent = {}) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;

    static constexpr int kItemHeight = 20;

private:
    void Changed();

    std::vector<AnsiString> FItems;
    int FUpdating = 0;
    bool FChanged = false;
};

// The list control: single selection, an item index that is -1 for no selection, and a
// signal for selection changes made by the user only (a click or the keyboard), not for
// those the program makes.
class TWordListBox : public QListView {
    Q_OBJECT
public:
    explicit TWordListBox(QWidget* Parent);

    TWordListModel& Items() { return FModel; }
    int Count() const { return FModel.Count(); }

    // The selected row, or -1.
    int ItemIndex() const;
    // Selects Row; a row outside the list leaves nothing selected, as the list control
    // always did.
    void SetItemIndex(int Row);
    // The selected item's text; empty with no selection.
    AnsiString SelectedText() const;

    // The headword index that the last refill of the list returned.
    int Tag = 0;

signals:
    void UserSelectionChanged();

private:
    TWordListModel FModel;
    bool FSettingIndex = false;
};

}  // namespace merolt
