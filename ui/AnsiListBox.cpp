#include "ui/AnsiListBox.h"

#include <QItemSelectionModel>

#include "ui/ScrollBar.h"

namespace merolt {

int TAnsiListModel::rowCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : Count();
}

QVariant TAnsiListModel::data(const QModelIndex& Index, int Role) const {
    if (!Index.isValid() || Index.row() >= Count()) return {};
    if (Role == Qt::DisplayRole) {
        const std::u16string wide = AnsiToWide(Item(Index.row()));
        return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
    }
    if (Role == Qt::SizeHintRole) return QSize(-1, kItemHeight);
    return {};
}

TAnsiListBox::TAnsiListBox(QWidget* Parent) : QListView(Parent) {
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new TScrollBar(Qt::Vertical, this));
}

int TAnsiListBox::ItemIndex() const {
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TAnsiListBox::SetItemIndex(int Row) {
    FSettingIndex = true;
    if (Row >= 0 && Row < model()->rowCount()) {
        const QModelIndex index = model()->index(Row, 0);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        scrollTo(index);
    } else {
        selectionModel()->clearSelection();
    }
    FSettingIndex = false;
}

}  // namespace merolt
