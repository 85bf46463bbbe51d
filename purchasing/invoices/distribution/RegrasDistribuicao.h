// The rules of a purchase invoice's financial distribution ("Financeiro"): the cost-system date,
// the remaining balance, the user's rights over the rows and the approved titles, the checks of
// a distribution row when it is posted and when its fields are left, the account derived from a
// commitment in the separate chart, and the close check of the distributed total. Each refusal
// is a `RecusaDistribuicao` (message, kind, field to focus); nothing here shows a screen.
#pragma once

#include "platform/values/Variant.h"

#include <QString>
#include <optional>
#include <vector>

namespace torka::db {
class Dataset;
}

namespace torka::purchasing::distribution {

enum class CampoDistribuicao { Nenhum, Empenho, ObjetoCusto, Conta, Grade };

enum class TipoRecusa { Aviso, Erro, Informacao };

struct RecusaDistribuicao {
    QString mensagem;
    TipoRecusa tipo = TipoRecusa::Aviso;
    CampoDistribuicao campo = CampoDistribuicao::Nenhum;
};
using Recusa = std::optional<RecusaDistribuicao>;

// A cost-system date later than the invoice's entry date stops "&Adiciona" and the table's apply.
Recusa ChecaDataCusto(const Variant& dataSistemaCusto, const Variant& dataEntrada);
// Nothing left to distribute on an invoice with something distributed.
Recusa ChecaSaldo(double aDistribuir, double distribuido);

// The user's employee row: whether it exists, PERMITE_EXCLUIR_DISTRIB_FIN and ALTERAR_DISTRIBUICAO.
struct DireitosDistribuicao {
    bool funcionario = false;
    bool permiteAlterarExcluir = false;
    bool alteraTitulosAprovados = true;
};
DireitosDistribuicao LeDireitosDistribuicao();

struct TituloNota {
    QString situacaoAprovacao, origem;
};
// The rights of "M&odifica" (alterar) or "E&xclui" (excluir): the row right first, then, when
// payables pass through approval, every title of the invoice approved or visaed (ORIGEM "P"
// exempt) asks for ALTERAR_DISTRIBUICAO.
Recusa ChecaDireitos(const DireitosDistribuicao& d, bool aprovacaoPagamento, const std::vector<TituloNota>& titulos, bool excluir);

// The invoice's distribution rows that came from its items' cost-object rows (same commitment):
// such a row is changed through the item.
bool LinhaVemDoItem(double nota, const Variant& empenho);

// What the checks know of the invoice and the installation.
struct ContextoDistribuicao {
    Variant empresa;
    bool unificado = false;
};

// The checks of a distribution row before it is posted, in their order. In the unified chart
// the account rule runs on the row (`objetoTravado` receives whether it locks the cost object);
// CODIGO_CONTA_CONTABIL is set from the row's CONTA.
Recusa ChecaLinha(db::Dataset& linha, const ContextoDistribuicao& c, bool* objetoTravado = nullptr);

// The field checks of the row editor (run on a non-empty field); each fills the description.
Recusa ChecaEmpenho(db::Dataset& linha, const ContextoDistribuicao& c);
Recusa ChecaObjetoCusto(db::Dataset& linha, const ContextoDistribuicao& c);
Recusa ChecaConta(db::Dataset& linha, const ContextoDistribuicao& c);
// The separate chart's account of the row's commitment and cost object: the commitment's own,
// else its configuration's for the company and cost object, else the account numbered as the
// commitment; CONTA is set and the account's check runs. False when none is found.
bool DerivaConta(db::Dataset& linha, const ContextoDistribuicao& c);

// The close check: the invoice's value (plus the item changes posted since it was shown)
// against the distributed total, in cents; the message names both amounts.
Recusa ChecaTotalDistribuicao(double valorTotal, double difMercadoria, double distribuido);

// The statements of the row editor's account search and the tab's table search, the company
// bound as :EMPRESA (the commitment and cost-object searches are items::SqlBusca*).
QString SqlBuscaConta();
QString SqlBuscaTabela();

} // namespace torka::purchasing::distribution
