// The register look-ups of an item's post: the NCM against the fiscal classifications, and the
// attributes of the item's ICMS situation code that the value checks read.
#pragma once

#include <QString>
#include <optional>

namespace torka::purchasing::items {

// None when the NCM is accepted: one beginning with "99", or one that a fiscal classification's
// CODIGO_NCM gives once reduced to its digits; else the refusal's message (an error).
std::optional<QString> ValidaNcm(const QString& ncm);

struct SituacaoIcmsItem {
    int SUBSTITUICAO_TRIBUTARIA = 0;
    double CODIGO_TIPO_REDUCAO = 0;
};
// The row of TORKA_FIS.SITUACAO_TRIBUTARIA for the code; none when the code is not there.
std::optional<SituacaoIcmsItem> LeSituacaoIcmsItem(const QString& codigo);

} // namespace torka::purchasing::items
