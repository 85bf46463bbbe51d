// The rules of a payable title's cost distribution, without a screen: who may change it, the
// checks a cost line passes before it is stored (in the classic chart, where an account is a
// budget item linked to cost objects per company, and in the unified chart, where an account
// code is the number of a ledger account), the ledger account of an account, the rule that
// invoice-driven titles keep their invoice's accounts, and the complete-distribution rule
// that holds a title of a species that demands it.
#pragma once

#include "platform/ui/Dialogs.h"
#include "platform/values/DateTime.h"
#include "platform/values/Variant.h"

#include <QString>
#include <optional>

namespace torka::db {
class Query;
}

namespace torka::payables {

// A refusal: the system's message and its kind (warning, error, information).
struct Recusa {
    QString mensagem;
    ui::MsgDlgType tipo = ui::MsgDlgType::Warning;
};

// What the rules read of the title (the edited row of Q_TituloPagar).
struct TituloCusto {
    double chave = 0;
    int empresa = 0;
    Variant empresaLocal;
    QString especie;  // CODIGO_ESPECIE
    double valor = 0;
    QDate emissao, vencimento, baixa;
    QString numero;
    double fornecedor = 0;
    QString origem;
    QString situacaoAprovacao;
    double notaEntrada = 0;  // 0: no purchase invoice
};
TituloCusto TituloDaLinha(const db::Query& titulo);

// The configuration the rules depend on, read once per action.
struct ConfiguracaoCusto {
    bool planoUnificado = false;   // plano_contas_unificado 1
    bool metodoC = false;          // CALCULO_FATURAMENTO "METODO_C": no user checks
    bool aprovacaoPagamento = false;
    QDate inicioCustoNota;         // Data_Sistema_Custo_NE; invalid when not set
    static ConfiguracaoCusto Le();
};

// One cost line as it is about to be stored.
struct LinhaCusto {
    Variant empenho;        // CODIGO_EMPENHO (an account number in the unified chart)
    Variant objeto;         // CODIGO_OBJETO_CUSTO, Null without one
    Variant codigoHistorico;
    Variant idHistorico;    // set by the checks from the history code
    bool nova = true;
    bool contaAlterada = false;  // CODIGO_EMPENHO or CODIGO_OBJETO_CUSTO changed on a stored line
};

// The ledger account of an account in the title's company or a company it is a branch of
// (Q_ContaContabil): the first one found; objetos is how many cost objects it allows and
// objetoUnico that object when it allows exactly one.
struct ContaContabilEmpenho {
    bool encontrada = false;
    int possuiCentroCusto = 0;
    int possuiObjetoCusto = 0;
    Variant objetoUnico;
    QString descricaoObjetoUnico;
    Variant codigoContaContabil;
    Variant conta;
};
ContaContabilEmpenho ContaDoEmpenho(const Variant& empenho, int empresa);

// The operations of the distribution's rights and the word each message uses.
enum class OperacaoCusto { Adicionar = 0, Alterar = 1, Excluir = 2 };
// The user's rights to change a title's distribution; a refusal holds the information to show.
std::optional<Recusa> PermiteAlterarDistribuicao(const TituloCusto& titulo, OperacaoCusto operacao,
                                                 const ConfiguracaoCusto& config);

// Whether the title's lines follow its purchase invoice's distribution (so only their amounts
// may change, and none is added or deleted).
bool CustoGuiadoPelaNota(const TituloCusto& titulo, const ConfiguracaoCusto& config);
// The invoice rule's refusal.
Recusa RecusaNotaEntrada();

// The checks before a line is stored, in their order; the first that fails is returned. On
// success the line's history id is set from its code, and in the unified chart its object is
// set or cleared as the ledger account decides.
std::optional<Recusa> VerificaLinhaCusto(const TituloCusto& titulo, LinhaCusto& linha, const ConfiguracaoCusto& config);

// The minimum due term of a line's account (check 6): the days of the refusal, or nothing.
std::optional<int> PrazoMinimoNaoAtendido(const TituloCusto& titulo, const Variant& empenho);

// The complete-distribution rule: when the species demands it, the stored lines must add up to
// the title's value to the cent (compared as the texts the message shows). The refusal's text;
// nothing when the title may go on. aplica false skips the rule (the editor is not in charge,
// or an approval view without the right to change the distribution).
std::optional<QString> VerificaRateio(const TituloCusto& titulo, bool aplica);

} // namespace torka::payables
