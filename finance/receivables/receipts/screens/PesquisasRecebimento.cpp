#include "finance/receivables/receipts/screens/PesquisasRecebimento.h"

#include "core/forms/C_PesquisaGlobal.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

namespace torka::receivables::receipts {

namespace {

struct Busca {
    PesquisaRecebimento qual;
    const char* sql;
    int coluna;
    bool palavras;
};

const Busca kBuscas[] = {
    {PesquisaRecebimento::TipoBaixa,
     "SELECT T.DESCRICAO \"Descrição\", T.CODIGO_TIPO_BAIXA \"Código\", "
     "DECODE(T.TIPO, 'C', 'Cheque Pré-Datado', 'B', 'Banco', 'N', 'Cancelamento', 'F', 'Desconto Folha', "
     "'D', 'A Vista', 'V', 'Conversão', '') \"Tipo\" FROM TORKA_FIN.TIPO_BAIXA T "
     "WHERE T.DESCRICAO LIKE :WORDSEARCH AND T.TIPO IN ('C', 'B', 'N', 'F', 'D', 'V') AND T.RECEBER = 1 "
     "AND TORKA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(T.CODIGO_TIPO_BAIXA) = 1",
     2, true},
    {PesquisaRecebimento::Conta,
     "SELECT C.NUMERO_CONTA \"Conta\", C.NOME_CONTA \"Nome\", A.NOME \"Agência\" FROM TORKA_FIN.CONTA_CORRENTE C, "
     "TORKA_FIN.AGENCIA A WHERE C.CODIGO_BANCO = A.CODIGO_BANCO(+) AND C.CODIGO_AGENCIA = A.CODIGO_AGENCIA(+) "
     "AND C.ATIVA = 'S' AND C.NOME_CONTA LIKE :WORDSEARCH "
     "AND TORKA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE(:TIPO_BAIXA, C.SEQUENCIAL_CONTA_CORRENTE) = 1",
     1, true},
    {PesquisaRecebimento::Historico,
     "SELECT DESCRICAO \"Descrição\", CODIGO_HISTORICO_BANCARIO \"Código\" FROM TORKA_FIN.HISTORICO_BANCARIO "
     "WHERE DESCRICAO LIKE :WORDSEARCH",
     2, true},
    {PesquisaRecebimento::Especie,
     "SELECT CODIGO_ESPECIE_MOVIMENTO \"Espécie\", TIPO \"Tipo\" FROM TORKA_FIN.ESPECIE_MOVIMENTO WHERE TIPO = 'C'", 1,
     false},
    {PesquisaRecebimento::ContaContabil,
     "SELECT DESCRICAO \"Descrição\", CONTA \"Conta Contábil\" FROM TORKA_FIS.CONTA_CONTABIL "
     "WHERE DESCRICAO LIKE :WORDSEARCH AND (CODIGO_EMPRESA = :EMPRESA OR CODIGO_EMPRESA IN "
     "(SELECT CODIGO_EMPRESA FROM TORKA_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :EMPRESA))",
     2, true},
    {PesquisaRecebimento::Cliente,
     "SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_CLIENTE \"Código\", NOME_FANTAZIA \"Fantasia\" FROM TORKA_FIN.CLIENTE "
     "WHERE RAZAO_SOCIAL LIKE :WORDSEARCH",
     2, true},
    {PesquisaRecebimento::Representante,
     "SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_REPRESENTANTE \"Código\" FROM TORKA_FIN.REPRESENTANTE "
     "WHERE RAZAO_SOCIAL LIKE :WORDSEARCH",
     2, true},
    {PesquisaRecebimento::Banco, "SELECT NOME \"Banco\", CODIGO_BANCO \"Código\" FROM TORKA_FIN.BANCO WHERE NOME LIKE :WORDSEARCH",
     2, true},
    {PesquisaRecebimento::EspecieTitulo,
     "SELECT DESCRICAO_ESPECIE_TITULO \"Descrição\", CODIGO_ESPECIE \"Código\" FROM TORKA_FIN.ESPECIE_TITULO "
     "ORDER BY DESCRICAO_ESPECIE_TITULO",
     2, false},
    {PesquisaRecebimento::EspecieCobranca,
     "SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM TORKA_FIN.ESPECIE_COBRANCA WHERE DESCRICAO LIKE :WORDSEARCH",
     1, true},
    {PesquisaRecebimento::Empenho,
     "SELECT X.* FROM (SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\" FROM TORKA_GER.EMPENHO E, "
     "TORKA_GER.GRUPO_EMPENHO G WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('R', 'I') "
     "AND E.DESCRICAO LIKE :WORDSEARCH) X ORDER BY 2",
     2, true},
    {PesquisaRecebimento::EmpenhoUnificado,
     "SELECT X.* FROM (SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\" FROM TORKA_GER.EMPENHO E, "
     "TORKA_GER.GRUPO_EMPENHO G WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('R', 'I') "
     "AND E.DESCRICAO LIKE :WORDSEARCH) X, TORKA_FIS.CONTA_CONTABIL CC WHERE X.\"Código\" = CC.CONTA "
     "AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN "
     "(SELECT F.CODIGO_EMPRESA FROM TORKA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA)) "
     "AND TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 ORDER BY 2",
     2, true},
    {PesquisaRecebimento::Empresa,
     "SELECT RAZAO_SOCIAL \"Empresa\", CODIGO_EMPRESA \"Código\" FROM TORKA_FIS.EMPRESA "
     "WHERE RAZAO_SOCIAL LIKE :WORDSEARCH AND TORKA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1",
     2, true},
    {PesquisaRecebimento::Indice, "SELECT DESCRICAO \"Descricao\", CODIGO_INDICE \"Código\" FROM TORKA_FIN.INDICE", 2,
     false},
};

} // namespace

QString SqlDaPesquisa(PesquisaRecebimento qual)
{
    for (const Busca& b : kBuscas)
        if (b.qual == qual)
            return QString::fromUtf8(b.sql);
    return {};
}

Variant Pesquisa(QWidget* dono, PesquisaRecebimento qual, int tipoBaixa, int empresa)
{
    for (const Busca& b : kBuscas) {
        if (b.qual != qual)
            continue;
        forms::TF_PesquisaGlobal dialogo(dono);
        dialogo.Query.SQL().SetText(QString::fromUtf8(b.sql));
        if (dialogo.Query.Params().FindParam(QStringLiteral("TIPO_BAIXA")))
            dialogo.Query.ParamByName(QStringLiteral("TIPO_BAIXA")).SetAsInteger(tipoBaixa);
        if (dialogo.Query.Params().FindParam(QStringLiteral("EMPRESA")))
            dialogo.Query.ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(empresa);
        dialogo.ResultField = b.coluna;
        dialogo.WordSearch = b.palavras;
        return dialogo.Open();
    }
    return {};
}

void LigaPesquisa(ui::SpeedButton* botao, ui::Edit* campo, PesquisaRecebimento qual, std::function<int()> empresa,
                  std::function<void()> escolheu, std::function<PesquisaRecebimento()> qualNaHora)
{
    botao->OnClick = [botao, campo, qual, empresa, escolheu, qualNaHora](QObject*) {
        campo->setFocus();
        const Variant escolhido = Pesquisa(botao->window(), qualNaHora ? qualNaHora() : qual, 0, empresa ? empresa() : 0);
        if (escolhido.isNull())
            return;
        campo->setText(escolhido.AsString());
        if (escolheu)
            escolheu();
    };
    campo->OnKeyDown = [botao](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && botao->isEnabled()) {
            key = 0;
            botao->Click();
        }
    };
}

} // namespace torka::receivables::receipts
