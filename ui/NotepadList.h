#pragma once
// The notepad's word list control: 8-bit (Windows-1250) words kept in ascending order
// under the case-insensitive collation the dictionaries use. The list itself lets
// duplicates in; only the add command keeps them out.

#include <QAbstractListModel>
#include <QListView>
#include <span>
#include <vector>

#include "CodePage.h"

namespace merolt {

class TNotepadWordsModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int Count() const { return static_cast<int>(FItems.size()); }
    const AnsiString& Item(int Row) const { return FItems[static_cast<size_t>(Row)]; }
    std::span<const AnsiString> Strings() const { return FItems; }

    // Puts Word at its sorted place, after any equal words; its row.
    int Add(const AnsiString& Word);
    // The list becomes Words, sorted; equal words keep their order.
    void Assign(std::vector<AnsiString> Words);
    void Delete(int Row);
    void Clear();
    // The row of a word equal to Word with letter case ignored (a diacritic still
    // counts), or -1.
    int IndexOf(const AnsiString& Word) const;

    int rowCount(const QModelIndex& Parent = {}) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;

    static constexpr int kItemHeight = 20;

signals:
    // After every change of the items.
    void Changed();

private:
    std::vector<AnsiString> FItems;
};

// The list box over the words: single selection, -1 for none.
class TNotepadListBox : public QListView {
    Q_OBJECT
public:
    explicit TNotepadListBox(QWidget* Parent);

    TNotepadWordsModel& Items() { return FModel; }
    const TNotepadWordsModel& Items() const { return FModel; }
    int Count() const { return FModel.Count(); }
    int ItemIndex() const;
    void SetItemIndex(int Row);

signals:
    // After a change of the items or of the selection.
    void Changed();

private:
    TNotepadWordsModel FModel;
};

}  // namespace merolt
