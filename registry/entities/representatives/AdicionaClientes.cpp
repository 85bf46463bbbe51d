#include "registry/entities/representatives/AdicionaClientes.h"

#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/representatives/CadastroRepresentante.h"
#include "registry/entities/representatives/RegrasAgente.h"

namespace torka::registry {

namespace {

// Per option: the search, the check of a typed code (its name, no row when invalid), the
// message of an invalid code and of a missing one.
struct Regra {
    OpcaoAdicao opcao;
    const char* pesquisa;
    const char* verificacao;
    const char* invalido;
    const char* faltando;
};

// The agent's regions (any key) and the agents that share one with him.
#define REGIOES_DO_AGENTE                                                                                              \
    "SELECT RR.SEQUENCIAL_REGIAO_VENDA FROM TORKA_FIN.REGIAO_REPRESENTANTE RR WHERE RR.CODIGO_REPRESENTANTE = "        \
    ":CODIGO_REPRESENTANTE"
#define REGIOES_CONTADAS REGIOES_DO_AGENTE " AND RR.SEQUENCIAL_REGIAO_REPRESENTANT > 0"
#define OUTROS_AGENTES                                                                                                 \
    "SELECT DISTINCT R.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL FROM TORKA_FIN.REPRESENTANTE R JOIN "                     \
    "TORKA_FIN.REGIAO_REPRESENTANTE O ON O.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE WHERE R.CODIGO_REPRESENTANTE "  \
    "<> :CODIGO_REPRESENTANTE AND O.SEQUENCIAL_REGIAO_VENDA IN (" REGIOES_DO_AGENTE ")"
// A client that may be linked: not blocked, not linked to the agent in any way.
#define CLIENTES_LIVRES                                                                                                \
    "SELECT C.CODIGO_CLIENTE, C.RAZAO_SOCIAL, C.CGC FROM TORKA_FIN.CLIENTE C WHERE C.SEQUENCIAL_REGIAO_VENDA IN ("      \
    REGIOES_CONTADAS ") AND NOT EXISTS (SELECT 1 FROM TORKA_FIN.CLIENTE_REPRESENTANTE X WHERE X.CODIGO_CLIENTE = "      \
    "C.CODIGO_CLIENTE AND X.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)"

constexpr Regra kRegras[] = {
    {OpcaoAdicao::Regiao,
     "SELECT RV.SEQUENCIAL_REGIAO_VENDA, RV.NOME FROM TORKA_FIN.REGIAO_VENDA RV WHERE RV.SEQUENCIAL_REGIAO_VENDA IN ("
     REGIOES_DO_AGENTE ") ORDER BY RV.NOME",
     "SELECT RV.NOME FROM TORKA_FIN.REGIAO_VENDA RV WHERE RV.SEQUENCIAL_REGIAO_VENDA = :CODIGO AND "
     "RV.SEQUENCIAL_REGIAO_VENDA IN (" REGIOES_DO_AGENTE ")",
     "Região de Venda Inválida!", "Região de Venda não Informada!"},
    {OpcaoAdicao::Setor,
     "SELECT SV.SEQUENCIAL_SETOR_VENDA, SV.NOME FROM TORKA_FIN.SETOR_VENDA SV WHERE SV.SEQUENCIAL_SETOR_VENDA IN (SELECT "
     "RV.SEQUENCIAL_SETOR_VENDA FROM TORKA_FIN.REGIAO_VENDA RV WHERE RV.SEQUENCIAL_REGIAO_VENDA IN (" REGIOES_CONTADAS
     ")) ORDER BY SV.NOME",
     "SELECT SV.NOME FROM TORKA_FIN.SETOR_VENDA SV WHERE SV.SEQUENCIAL_SETOR_VENDA = :CODIGO AND "
     "SV.SEQUENCIAL_SETOR_VENDA IN (SELECT RV.SEQUENCIAL_SETOR_VENDA FROM TORKA_FIN.REGIAO_VENDA RV WHERE "
     "RV.SEQUENCIAL_REGIAO_VENDA IN (" REGIOES_CONTADAS "))",
     "Setor de Entrega Inválido!", "Setor de Entrega não Informado!"},
    {OpcaoAdicao::Agente, OUTROS_AGENTES " ORDER BY R.RAZAO_SOCIAL",
     "SELECT A.RAZAO_SOCIAL FROM (" OUTROS_AGENTES ") A WHERE A.CODIGO_REPRESENTANTE = :CODIGO", "Representante Inválido!",
     "Agente não Informado!"},
    {OpcaoAdicao::Cliente, CLIENTES_LIVRES " ORDER BY C.RAZAO_SOCIAL",
     "SELECT L.RAZAO_SOCIAL FROM (" CLIENTES_LIVRES ") L WHERE L.CODIGO_CLIENTE = :CODIGO", "Cliente Inválido!",
     "Cliente não Informado!"},
};

const Regra* RegraDe(OpcaoAdicao opcao)
{
    for (const Regra& r : kRegras)
        if (r.opcao == opcao)
            return &r;
    return nullptr;
}

// Links every client chosen by the condition on C (and RV, its region): the counted regions
// of the agent, not blocked, not linked yet.
const char* const kVincula =
    "INSERT INTO TORKA_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE, CODIGO_REPRESENTANTE) SELECT "
    "TORKA_FIN.SQ_CLIENTE_REPRESENTANTE.NEXTVAL, L.CODIGO_CLIENTE, :CODIGO_REPRESENTANTE FROM (" CLIENTES_LIVRES ") L "
    "JOIN TORKA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = L.CODIGO_CLIENTE JOIN TORKA_FIN.REGIAO_VENDA RV ON "
    "RV.SEQUENCIAL_REGIAO_VENDA = C.SEQUENCIAL_REGIAO_VENDA WHERE %1 AND %2";

#undef CLIENTES_LIVRES
#undef OUTROS_AGENTES
#undef REGIOES_CONTADAS
#undef REGIOES_DO_AGENTE

} // namespace

AdicionaClientes::AdicionaClientes(CadastroRepresentante& agente) : agente_(agente) {}

void AdicionaClientes::Seleciona(OpcaoAdicao opcao)
{
    opcao_ = opcao;
    codigo_ = 0;
    nome_ = QStringLiteral("-");
}

QString AdicionaClientes::Pesquisa() const
{
    const Regra* r = RegraDe(opcao_);
    return r ? QString::fromUtf8(r->pesquisa) : QString();
}

std::optional<Recusa> AdicionaClientes::Informa(double codigo)
{
    codigo_ = 0;
    nome_ = QStringLiteral("-");
    const Regra* r = RegraDe(opcao_);
    if (codigo == 0 || !r)
        return std::nullopt;
    db::Query q(QStringLiteral("Data_Base"));
    QString sql = QString::fromUtf8(r->verificacao);
    if (opcao_ == OpcaoAdicao::Cliente)
        sql += QStringLiteral(" AND ") + ClienteNaoBloqueado(QStringLiteral("L"));
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetValue(Variant(agente_.Codigo()));
    q.ParamByName(QStringLiteral("CODIGO")).SetValue(Variant(codigo));
    q.Open();
    if (q.IsEmpty())
        return Recusa{QString::fromUtf8(r->invalido), TipoMensagem::Informacao, {}};
    codigo_ = codigo;
    nome_ = q.Fields(0).AsString();
    return std::nullopt;
}

std::optional<Recusa> AdicionaClientes::Confirma(int& vinculados)
{
    vinculados = 0;
    const Regra* r = RegraDe(opcao_);
    if (r && codigo_ == 0)
        return Recusa{QString::fromUtf8(r->faltando), TipoMensagem::Informacao, {}};
    // The option's own condition; a code typed after the last check is checked again.
    QString condicao = QStringLiteral("1 = 1");
    switch (opcao_) {
    case OpcaoAdicao::Regiao:
        condicao = QStringLiteral("C.SEQUENCIAL_REGIAO_VENDA = :CODIGO");
        break;
    case OpcaoAdicao::Setor:
        condicao = QStringLiteral("RV.SEQUENCIAL_SETOR_VENDA = :CODIGO");
        break;
    case OpcaoAdicao::Agente:
        condicao = QStringLiteral("EXISTS (SELECT 1 FROM TORKA_FIN.CLIENTE_REPRESENTANTE O WHERE O.CODIGO_CLIENTE = "
                                  "C.CODIGO_CLIENTE AND O.CODIGO_REPRESENTANTE = :CODIGO)");
        break;
    case OpcaoAdicao::Cliente:
        condicao = QStringLiteral("C.CODIGO_CLIENTE = :CODIGO");
        break;
    case OpcaoAdicao::Todos:
        break;
    }
    agente_.entidade.GaranteTransacao();
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QString::fromUtf8(kVincula).arg(condicao, ClienteNaoBloqueado(QStringLiteral("C"))));
    q.ParamByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetValue(Variant(agente_.Codigo()));
    if (opcao_ != OpcaoAdicao::Todos)
        q.ParamByName(QStringLiteral("CODIGO")).SetValue(Variant(codigo_));
    q.ExecSQL();
    vinculados = static_cast<int>(q.RowsAffected());
    if (vinculados > 0)
        agente_.alterado = true;
    return std::nullopt;
}

} // namespace torka::registry
