// A user's click on a check-box cell of a grid: the left button on the box itself, where the
// view's style draws it (a click beside the box ticks nothing).
#pragma once

#include <QAbstractItemView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

namespace torka::ui::testing {

inline void ClicaNaMarca(QAbstractItemView* view, const QModelIndex& index)
{
    QStyleOptionViewItem opcao;
    opcao.initFrom(view->viewport());
    opcao.rect = view->visualRect(index);
    opcao.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect caixa = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcao, view);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, caixa.center());
}

} // namespace torka::ui::testing
