// The tag queries of a coupon's TX2 (their column aliases are the TX2 field names) and the
// card-brand table of the payment group, as data.
#pragma once

#include <QString>

#include <span>

namespace torka::edoc {

// An upper-cased operator's or administrator's name pattern and the authority's brand code
// (tBand); a pattern between blanks matches a whole word only.
struct BandeiraCartao {
    const char* padrao;
    const char* codigo;
};
std::span<const BandeiraCartao> TabelaBandeiras();

QString SqlTagsNFCe();
QString SqlTagsNFCeSomaTotais();
QString SqlTagsNFCeItem();
QString SqlParteNFCe();
QString SqlParteYB();
QString SqlExisteCST900NFCe();
QString SqlTagsNFCeExtra();

} // namespace torka::edoc
