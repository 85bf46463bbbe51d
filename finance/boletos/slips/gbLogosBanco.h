// The bank marks of the slips, drawn by us as text: the bank's short name in bold on white,
// fitted to the logo box (no outside pictures). Drawn at four times the box's size so the
// stretched picture stays sharp on paper.
#pragma once

#include <QImage>
#include <QString>

namespace torka::boletos {

QImage LogoBanco(const QString& marca, int largura, int altura);

} // namespace torka::boletos
