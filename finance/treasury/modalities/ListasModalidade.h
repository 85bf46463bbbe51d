// The fixed lists of the modality screen: the GPS payment codes of the Unibanco tax
// page's document search, the Citibank branches, and the option groups (caption and
// stored value) that several bank tabs share. The lists are data of the screen: a
// search offers them as rows and no typed text is ever joined into them.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace torka::modalidades {

// One GPS payment code: four digits, its official name, and the kind of identifier
// its payer uses ("1" DEBCAD, "2" reference, "3" CNPJ, "6" CEI, "7" NIT/PIS/PASEP,
// "8" NB, "9" collection title number).
struct CodigoGps {
    const char* codigo;
    const char* descricao;
    const char* tipoDocumento;
};
// The 75 codes in ascending order (SQL_TipoDocUnb).
const std::vector<CodigoGps>& CodigosGps();
const CodigoGps* CodigoGpsPor(const QString& codigo);

struct FilialCitibank {
    const char* codigo;
    const char* filial;
};
// SQL_FilialCitiBank, in the screen's order.
const std::vector<FilialCitibank>& FiliaisCitibank();
// The branch name of a code; empty when the list has no such branch.
QString NomeFilialCitibank(const QString& codigo);

// The two lists as statements of constant rows, for the search dialog: SQL_TipoDocUnb with
// the columns "Código", "Descrição" and "Tipo documento", SQL_FilialCitiBank with "Código"
// and "Filial". Built from the fixed data above only.
QString SqlTipoDocUnb();
QString SqlFilialCitiBank();

// An option group: captions and the values they store.
struct OpcoesGrupo {
    QStringList itens;
    QStringList valores;
    int IndiceDe(const QString& valor) const { return valores.indexOf(valor); }
};
// "Tipo Contribuinte": the two codings of CNPJ and CPF.
OpcoesGrupo TiposContribuinte(bool cnpjUm);
// The vehicle-tax instalment, with "Pagamento de DPVAT" "0" on Itaú and Bradesco CNAB 240.
OpcoesGrupo ParcelasIpva(bool comDpvat);
// The PIX account types and the key types (Banrisul adds "Dados Bancários" "05").
OpcoesGrupo TiposContaPix();
OpcoesGrupo TiposChavePix(bool comDadosBancarios);
// "Tipo Lay-Out" of every bar-code entry.
OpcoesGrupo TiposLayoutCodBar();

} // namespace torka::modalidades
