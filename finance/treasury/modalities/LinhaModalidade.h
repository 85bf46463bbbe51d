// The payment modality of a payable (TORKA_FIN.TITULO_PAGAR_MODALIDADE): its 73 columns
// as one table, the modality codes the rules name, the row as a set of values the rules
// read and change without a dataset, and the values of a new row.
//
// Four columns are kept in the table under the names the payment files read
// (CONTA_CORRENTE, DIGITO_CONTA_CORRENTE, CNPJ_FAVORECIDO, INSCRICAO_ESTADUAL_TRIBUTO);
// the row, the screen and the field maps use the modality's own names and the table
// of columns gives the stored name of each.
#pragma once

#include "platform/values/Variant.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

namespace torka::modalidades {

enum class TipoColuna { Texto, Numero, Valor, Data, Hora };

struct ColunaModalidade {
    const char* nome;        // the modality's name of the column
    const char* armazenada;  // the table's column
    TipoColuna tipo;
};

// The 73 columns in the order of the insert statement.
const std::vector<ColunaModalidade>& ColunasModalidade();
// The column of the table behind a modality name (the name itself when it is stored
// under it); empty for a name that is not one of the 73.
QString ColunaArmazenada(const QString& nome);
// The modality name of a table column (the field maps name table columns).
QString NomeDaColuna(const QString& colunaArmazenada);
const ColunaModalidade* Coluna(const QString& nome);

// Modality codes the rules and the page arrangement name.
namespace codigo {
inline const QString CreditoConta = QStringLiteral("01");
inline const QString CodigoBarras = QStringLiteral("11");
inline const QString BoletoOutrosBancos = QStringLiteral("31");
inline const QString PixChave = QStringLiteral("45");
inline const QString PixQrCode = QStringLiteral("47");
} // namespace codigo
// "45" and "47": the payment files send these as PIX remittances.
bool ModalidadePix(const QString& modalidade);

// One modality row as values by column name (upper case). An absent column reads as
// Null; blank means Null or a text that is empty after trimming.
class LinhaModalidade {
public:
    Variant Valor(const QString& nome) const { return valores_.value(nome.toUpper()); }
    QString Texto(const QString& nome) const { return Valor(nome).isNull() ? QString() : Valor(nome).AsString(); }
    double Numero(const QString& nome) const;
    bool Vazio(const QString& nome) const { return Texto(nome).trimmed().isEmpty(); }
    void Define(const QString& nome, const Variant& valor) { valores_.insert(nome.toUpper(), valor); }
    void Limpa(const QString& nome) { Define(nome, Variant()); }
    QStringList Nomes() const { return valores_.keys(); }
    bool operator==(const LinhaModalidade&) const = default;

private:
    QMap<QString, Variant> valores_;
};

// What a new row takes from its title and supplier.
struct OrigemNovaModalidade {
    double id = 0;                 // next value of SQ_TITULO_PAGAR_MODALIDADE
    double sequencialTitulo = 0;
    double valorAtualizado = 0;    // the title's VALOR_ATUALIZADO
    double valorTotal = 0;         // Q_Total_Modalidade: all modalities less the rejected
    double valorBaixado = 0;       // Q_Total_Modalidade: the settled modalities
    QString tipoContaFornecedor;   // TORKA_MAT.FORNECEDOR.TIPO_CONTA
};
// The defaults of a new row: modality "01" "Crédito Conta Corrente", index 1, the zero
// amounts, the value still to assign (updated value less what is assigned to
// modalities neither rejected nor settled; it may be 0 or negative) and the account
// type "2" for a savings supplier, else "1".
void DefaultsNovaModalidade(LinhaModalidade& linha, const OrigemNovaModalidade& origem);

// What the modality tab shows for a title: the value still to assign, whether
// "Ad&iciona" may be used, and the "Valor Carteira" shown above the grid.
struct SituacaoModalidades {
    double aAtribuir = 0;          // C = (N - P) - (L - R)
    bool adicionaHabilitado = false;
    bool valorCarteiraMuda = false;
    double valorCarteira = 0;      // shown only; the tab never saves the title on opening
};
// N: the title's net value today; P: settlements not tied to a modality; L and R: the
// launched and rejected sums; baixado: the title is settled (DATA_BAIXA), which keeps
// its wallet value.
SituacaoModalidades CalculaSituacao(double liquido, double pagoForaModalidade, bool haLinhas, double lancado,
                                    double rejeitado, bool baixado);

} // namespace torka::modalidades
