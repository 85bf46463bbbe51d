// The receivable title editor's code searches: one statement per code edit, with the
// filters the configuration adds (the agents of the title's client, the last-level accounts
// of a unified chart, the cost objects of the account's ledger account); every value is bound.
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "core/U_TORKA.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"

namespace torka::receivables {

namespace {

// The searches of the code edits: statement, 1-based result column, word search.
struct Pesquisa {
    const char* edit;
    const char* sql;
    int coluna;
    bool palavras;
};

const Pesquisa kPesquisas[] = {
    {"DBEdit2", "SELECT C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\", C.CGC \"CGC\" FROM TORKA_FIN.CLIENTE C "
                "JOIN TORKA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE WHERE C.RAZAO_SOCIAL LIKE :WORDSEARCH", 2, true},
    {"edtCedente", "SELECT C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\", C.CGC \"CGC\" FROM TORKA_FIN.CLIENTE C "
                   "JOIN TORKA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE WHERE C.RAZAO_SOCIAL LIKE :WORDSEARCH", 2, true},
    {"DBEdit14", "SELECT C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\" FROM TORKA_FIN.CLIENTE C "
                 "JOIN TORKA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE WHERE C.RAZAO_SOCIAL LIKE :WORDSEARCH", 2, true},
    {"DBEdit16", "SELECT R.RAZAO_SOCIAL \"Razão Social\", R.CODIGO_REPRESENTANTE \"Código\" FROM TORKA_FIN.REPRESENTANTE R "
                 "JOIN TORKA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE WHERE R.RAZAO_SOCIAL LIKE :WORDSEARCH", 2, true},
    {"DBEdit3", "SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\" FROM TORKA_GER.EMPENHO E "
                "JOIN TORKA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO "
                "WHERE G.TIPO IN ('R', 'I') AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND E.DESCRICAO LIKE :WORDSEARCH "
                "ORDER BY 2", 2, true},
    {"DBEdit30", "SELECT RAZAO_SOCIAL \"Empresa\", CODIGO_EMPRESA \"Código\" FROM TORKA_FIS.EMPRESA "
                 "WHERE RAZAO_SOCIAL LIKE :WORDSEARCH AND TORKA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1", 2, true},
    {"DBEdit11", "SELECT RAZAO_SOCIAL \"Empresa\", CODIGO_EMPRESA \"Código\" FROM TORKA_FIS.EMPRESA "
                 "WHERE RAZAO_SOCIAL LIKE :WORDSEARCH AND TORKA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1", 2, true},
    {"DBEdit12", "SELECT DESCRICAO_ESPECIE_TITULO \"Descrição\", CODIGO_ESPECIE \"Código\" FROM TORKA_FIN.ESPECIE_TITULO ORDER BY DESCRICAO_ESPECIE_TITULO", 2, false},
    {"DBEdit8", "SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM TORKA_FIN.ESPECIE_COBRANCA "
                "WHERE DESCRICAO LIKE :WORDSEARCH", 1, true},
    {"DBEdit13", "SELECT DESCRICAO \"Descricao\", CODIGO_INDICE \"Código\" FROM TORKA_FIN.INDICE", 2, false},
    {"DBEdit27", "SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM TORKA_FIN.BANCO WHERE NOME LIKE :WORDSEARCH", 2, true},
    {"DBEdit15", "SELECT DESCRICAO \"Descrição\", CODIGO_OBJETO_CUSTO \"Código\" FROM TORKA_GER.OBJETO_CUSTO "
                 "WHERE ATIVO = 1 AND DESCRICAO LIKE :WORDSEARCH", 2, true},
};

// A condition joined to a search's WHERE, ahead of its ordering.
QString comCondicao(const QString& sql, const QString& condicao)
{
    const qsizetype ordem = sql.lastIndexOf(QStringLiteral(" ORDER BY "));
    return ordem < 0 ? sql + condicao : sql.left(ordem) + condicao + sql.mid(ordem);
}

} // namespace

void TF_Titulo_Receber_Novo_Detalhe::pesquisa(ui::DBEdit* edit)
{
    for (const Pesquisa& p : kPesquisas) {
        if (edit->objectName() != QLatin1String(p.edit))
            continue;
        edit->setFocus();
        forms::TF_PesquisaGlobal dialogo(this);
        QString sql = QString::fromUtf8(p.sql);
        std::vector<std::pair<QString, Variant>> parametros;
        const bool unificado = RetornaConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO")).AsInteger() == 1;
        if (edit == DBEdit16 && RetornaConfiguracao(QStringLiteral("FILTRA_AGENTE_TITULO_RECEBER")).AsInteger() == 1) {
            sql = comCondicao(sql, QStringLiteral(" AND R.CODIGO_REPRESENTANTE IN (SELECT CR.CODIGO_REPRESENTANTE "
                                                  "FROM TORKA_FIN.CLIENTE_REPRESENTANTE CR WHERE CR.CODIGO_CLIENTE = :CLIENTE)"));
            parametros.emplace_back(QStringLiteral("CLIENTE"), campo("CODIGO_CLIENTE"));
        } else if (edit == DBEdit3 && unificado) {
            sql = comCondicao(sql, QStringLiteral(
                " AND EXISTS (SELECT 1 FROM TORKA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = E.CODIGO_EMPENHO "
                "AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TORKA_FIS.FILIAL F "
                "WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA)) AND TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0)"));
            parametros.emplace_back(QStringLiteral("EMPRESA"), campo("CODIGO_EMPRESA"));
        } else if (edit == DBEdit15 && unificado) {
            verifica_conta_contabil(campo("CODIGO_EMPENHO"));
            if (objetosDaConta_ > 1) {
                sql = comCondicao(sql, QStringLiteral(" AND CODIGO_OBJETO_CUSTO IN (SELECT O.CODIGO_OBJETO_CUSTO "
                                                      "FROM TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O WHERE O.CODIGO_CONTA_CONTABIL = :CONTA)"));
                parametros.emplace_back(QStringLiteral("CONTA"), contaContabil_);
            }
        }
        dialogo.Query.SQL().SetText(sql);
        for (const auto& [nome, valor] : parametros)
            dialogo.Query.ParamByName(nome).SetValue(valor);
        dialogo.ResultField = p.coluna;
        dialogo.WordSearch = p.palavras;
        const Variant escolhido = dialogo.Open();
        if (escolhido.isNull())
            return;
        poe(edit->DataField().toUtf8().constData(), escolhido);
        if (edit->OnExit)
            edit->OnExit(edit);
        return;
    }
}

} // namespace torka::receivables
