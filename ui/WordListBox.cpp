#include "WordListBox.h"

#include <QItemSelectionModel>

#include "CodePage.h"

namespace merolt {

void TWordListModel::BeginUpdate() { ++FUpdating; }

void TWordListModel::EndUpdate() {
    if (FUpdating > 0 && --FUpdating == 0 && FChanged) {
        FChanged = false;
        // The view saw the old rows until now: the batch arrives as one reset.
        beginResetModel();
        endResetModel();
    }
}

void TWordListModel::Changed() {
    if (FUpdating > 0) {
        FChanged = true;
    } else {
        beginResetModel();
        endResetModel();
    }
}

void TWordListModel::Clear() {
    FItems.clear();
    Changed();
}

void TWordListModel::Add(const AnsiString& Item) {
    FItems.push_back(Item);
    Changed();
}

int TWordListModel::rowCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : Count();
}

QVariant TWordListModel::data(const QModelIndex& Index, int Role) const {
    if (!Index.isValid() || Index.row() >= Count()) return {};
    if (Role == Qt::DisplayRole) {
        const std::u16string wide = AnsiToWide(Item(Index.row()));
        return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
    }
    if (Role == Qt::SizeHintRole) return QSize(-1, kItemHeight);
    return {};
}

TWordListBox::TWordListBox(QWidget* Parent) : QListView(Parent), FModel(this) {
    setModel(&FModel);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!FSettingIndex) emit UserSelectionChanged();
    });
}

int TWordListBox::ItemIndex() const {
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TWordListBox::SetItemIndex(int Row) {
    FSettingIndex = true;
    if (Row >= 0 && Row < Count()) {
        const QModelIndex index = FModel.index(Row);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        scrollTo(index);
    } else {
        selectionModel()->clearSelection();
    }
    FSettingIndex = false;
}

AnsiString TWordListBox::SelectedText() const {
    const int row = ItemIndex();
    return row < 0 ? AnsiString() : FModel.Item(row);
}

}  // namespace merolt
