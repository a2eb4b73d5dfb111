/*
 * Gives the list's report header a Qt header view, fed by a table model with no rows whose columns
 * are the list's own column vector. The model holds that vector by reference, so the header always
 * reads the current text and alignment. CreateHeader builds the header once, fixes its sections in
 * place and writes a user's drag of a section back into that column's width. SyncHeaderSections
 * pushes the stored widths into the header, raising m_syncingHeader so that those resizes are not
 * written back again. InsertColumn changes the vector inside the model's insert announcement when
 * a header exists, then syncs the widths.
 */
#include "ListViewWidget.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStyleOptionHeader>

using namespace afx_internal;

namespace afx_internal::list_view {

// What the header shows: the list's columns, read where the list keeps them, and no rows.
class ColumnModel : public QAbstractTableModel {
public:
    ColumnModel(const std::vector<Column>& columns, QObject* parent)
        : QAbstractTableModel(parent), m_columns(columns) {}

    int rowCount(const QModelIndex&) const override { return 0; }
    int columnCount(const QModelIndex& parent) const override {
        // Only the root index has columns; any child index reports none, as a flat table model
        // should.
        return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
    }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // Vertical headers and sections outside the vector answer an empty QVariant, so the header
        // shows nothing for them.
        if (orientation != Qt::Horizontal || section < 0 ||
            section >= static_cast<int>(m_columns.size())) {
            return {};
        }
        const Column& column = m_columns[static_cast<size_t>(section)];
        if (role == Qt::DisplayRole) {
            return ToQString(column.text);
        }
        if (role == Qt::TextAlignmentRole) {
            // Example: a column with LVCFMT_RIGHT answers AlignRight | AlignVCenter.
            return static_cast<int>(ColumnAlignment(column.fmt) | Qt::AlignVCenter);
        }
        return {};
    }

    // The change to the columns runs between the model's announcements, as views expect.
    template <typename Change> void InsertColumn(int at, Change&& change) {
        beginInsertColumns(QModelIndex(), at, at);
        change();
        endInsertColumns();
    }

private:
    // A reference, not a copy, so the model must not outlive the vector, and the vector's size may
    // change only between the model's begin and end calls.
    const std::vector<Column>& m_columns;
};

void ListViewWidget::CreateHeader() {
    m_header = new QHeaderView(Qt::Horizontal, viewport());
    m_columnModel = new ColumnModel(m_columns, m_header);
    m_header->setModel(m_columnModel);
    m_header->setFocusPolicy(Qt::NoFocus);
    m_header->setSectionsClickable(false);
    m_header->setSectionsMovable(false);
    m_header->setHighlightSections(false);
    m_header->setStretchLastSection(false);
    // A minimum of zero lets a section keep a stored width of 0 instead of being widened.
    m_header->setMinimumSectionSize(0);
    m_header->setSectionResizeMode(QHeaderView::Interactive);
    QObject::connect(
        m_header, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
            // Skips resizes that SyncHeaderSections causes itself and any section past the end of
            // the vector.
            if (!m_syncingHeader && section >= 0 && section < static_cast<int>(m_columns.size())) {
                m_columns[static_cast<size_t>(section)].cx = size;
                viewport()->update();
            }
        });
    SyncHeaderSections();
}

void ListViewWidget::LayoutHeader() {
    if (m_header == nullptr) {
        return;
    }
    QStyleOptionHeader option;
    option.initFrom(m_header);
    // Sample text with a tall and a descending letter, so the style measures a full line's height.
    option.text = QStringLiteral("Xg");
    const int height = m_header->style()
                           ->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), m_header)
                           .height();
    m_header->setGeometry(0, 0, viewport()->width(), height);
}

void ListViewWidget::SyncHeaderSections() {
    if (m_header == nullptr) {
        return;
    }
    m_syncingHeader = true;
    for (size_t c = 0; c < m_columns.size(); ++c) {
        m_header->resizeSection(static_cast<int>(c), m_columns[c].cx);
    }
    m_syncingHeader = false;
}

void ListViewWidget::InsertColumn(int at, Column column) {
    const auto insert = [&] { m_columns.insert(m_columns.begin() + at, std::move(column)); };
    if (m_columnModel != nullptr) {
        m_columnModel->InsertColumn(at, insert);
    } else {
        insert();
    }
    // The header gives a new section its default size; this sets every section back to the stored
    // cx.
    SyncHeaderSections();
}

} // namespace afx_internal::list_view
