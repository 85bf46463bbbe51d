// The checks of a purchase-invoice item's own values when it is posted, each a step of the
// post in its place (the CFOP, credit, situation-code, NCM and lot steps between them read the
// registers and run elsewhere): the deferred ICMS percentage, the ICMS-ST fields by whether the
// ICMS situation has substitution, the remittance note the category may require, the base
// reduction rate a reducing situation needs, and the internal rate of a double-base DIFAL.
// A step that passes may set fields (ST fields cleared without substitution, the remittance
// note cleared when not required); a refusal names the field to focus.
#pragma once

#include <QString>
#include <optional>

namespace torka::purchasing::items {

// The item's fields the steps read and set.
struct ValoresPostados {
    double ICMS_DIFERIDO = 0;
    double BASE_CALCULO_ICMS_ST = 0;
    double ALIQUOTA_ICMS_ST = 0;
    double ALIQUOTA_REDUCAO_ICMS_ST = 0;
    double VALOR_ICMS_ST = 0;
    int FORMATO_ICMS_ST_RETIDO = 0;
    double BASE_CALCULO_ICMS_ST_RETIDO = 0;
    double ALIQUOTA_ICMS_ST_RETIDO = 0;
    double VALOR_ICMS_ST_RETIDO = 0;
    double SEQUENCIAL_NOTA_SAIDA = 0;
    double REDUCAO_ICMS = 0;
    double DIFERENCIAL_ALIQUOTA = 0;
    double ALIQUOTA_ICMS_INTERNO = 0;
};

// Where the refused value is typed on the item screen.
enum class CampoItem {
    Nenhum,
    BaseIcmsSt,
    AliquotaIcmsSt,
    ValorIcmsSt,
    FormatoIcmsStRetido,  // on the ICMS-ST tab
    NotaRemessa,
    ReducaoIcms,
    AliquotaInterna,
};

struct RecusaItem {
    QString mensagem;
    CampoItem campo = CampoItem::Nenhum;
    bool caixaAtencao = false;  // a message box captioned "Atenção" with an error icon; else an error
};

// 0 to 100 inclusive.
std::optional<RecusaItem> ChecaIcmsDiferido(const ValoresPostados& item);
// `substituicao`: the SUBSTITUICAO_TRIBUTARIA flag of the item's ICMS situation.
std::optional<RecusaItem> ChecaIcmsSt(ValoresPostados& item, int substituicao);
// `apontaRetorno`: the category records returns against remittance notes.
std::optional<RecusaItem> ChecaNotaRemessa(ValoresPostados& item, bool apontaRetorno);
// `codigoInformado`: the item has an ICMS situation code; `codigoTipoReducao`: CODIGO_TIPO_REDUCAO
// of its row in the register, none when the code is not there.
std::optional<RecusaItem> ChecaReducaoIcms(const ValoresPostados& item, bool codigoInformado,
                                           std::optional<double> codigoTipoReducao);
// `formaCalculoDifal`: the invoice's FORMA_CALCULO_DIFAL.
std::optional<RecusaItem> ChecaAliquotaInterna(const ValoresPostados& item, const QString& formaCalculoDifal);

} // namespace torka::purchasing::items
