#include "finance/receivables/receipts/RecebimentoBanco.h"

#include "core/U_TORKA.h"
#include "finance/receivables/receipts/Liquidacao.h"
#include "finance/treasury/MovimentoBancario.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <map>

namespace torka::receivables::receipts {

namespace {

const char* const kFiltroEmpresaLocal =
    "   AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM TORKA_FIS.FILIAL E "
    "WHERE E.CODIGO_EMPRESA_FILIAL = :EMPRESA)) ";

int configuracao(const char* coluna)
{
    const Variant v = RetornaConfiguracao(QString::fromLatin1(coluna));
    return v.isNull() ? 0 : v.AsInteger();
}

[[noreturn]] void recusa(const QString& mensagem, ui::MsgDlgType tipo = ui::MsgDlgType::Error)
{
    throw ERecebimentoRecusado(mensagem, tipo);
}

// Refuses a document already given to a movement of the account with the species.
void exigeDocumentoNovo(double conta, const QString& documento, const QString& especie)
{
    Comando c(QStringLiteral("SELECT 1 FROM TORKA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA "
                             "AND DOCUMENTO = :DOCUMENTO AND CODIGO_ESPECIE_MOVIMENTO = :ESPECIE"));
    if (!c.numero(QStringLiteral("CONTA"), conta)
             .texto(QStringLiteral("DOCUMENTO"), documento)
             .texto(QStringLiteral("ESPECIE"), especie)
             .abre()
             .IsEmpty())
        recusa(QStringLiteral("ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !"));
}

} // namespace

std::optional<ContaRecebimento> ValidaConta(const QString& numero, int tipoBaixa, int empresaLocal)
{
    if (numero.trimmed().isEmpty())
        return std::nullopt;
    const bool local = configuracao("UTILIZA_EMPRESA_LOCAL") == 1;
    QString sql = QStringLiteral(
        "SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.NOME_CONTA, B.CODIGO_BANCO, B.NOME NOME_BANCO, "
        "       C.CODIGO_AGENCIA, A.NOME NOME_AGENCIA "
        "  FROM TORKA_FIN.CONTA_CORRENTE C, TORKA_FIN.AGENCIA A, TORKA_FIN.BANCO B "
        " WHERE C.NUMERO_CONTA = :CONTA "
        "   AND C.CODIGO_BANCO = B.CODIGO_BANCO(+) "
        "   AND C.CODIGO_BANCO = A.CODIGO_BANCO(+) AND C.CODIGO_AGENCIA = A.CODIGO_AGENCIA(+) "
        "   AND C.ATIVA = 'S' "
        "   AND TORKA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE(:TIPO_BAIXA, C.SEQUENCIAL_CONTA_CORRENTE) = 1 ");
    if (local)
        sql += QString::fromLatin1(kFiltroEmpresaLocal);
    sql += QStringLiteral(" ORDER BY C.SEQUENCIAL_CONTA_CORRENTE");
    Comando c(sql);
    c.texto(QStringLiteral("CONTA"), numero.trimmed()).numero(QStringLiteral("TIPO_BAIXA"), tipoBaixa);
    if (local)
        c.numero(QStringLiteral("EMPRESA"), empresaLocal);
    db::Query& q = c.abre();
    if (q.IsEmpty())
        return std::nullopt;
    ContaRecebimento conta;
    conta.sequencial = q.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat();
    conta.numero = q.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString();
    conta.nome = q.FieldByName(QStringLiteral("NOME_CONTA")).AsString();
    conta.banco = q.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger();
    conta.nomeBanco = q.FieldByName(QStringLiteral("NOME_BANCO")).AsString();
    conta.agencia = q.FieldByName(QStringLiteral("CODIGO_AGENCIA")).AsString();
    conta.nomeAgencia = q.FieldByName(QStringLiteral("NOME_AGENCIA")).AsString();
    return conta;
}

PadroesBanco LePadroesBanco(int tipoBaixa)
{
    Comando c(QStringLiteral("SELECT CC.NUMERO_CONTA, T.PERMITE_ALTERAR_CONTA, T.CODIGO_HISTORICO_BANCARIO, "
                             "       T.PERMITE_ALTERAR_HISTORICO "
                             "  FROM TORKA_FIN.TIPO_BAIXA T, TORKA_FIN.CONTA_CORRENTE CC "
                             " WHERE T.SEQUENCIAL_CONTA_CORRENTE = CC.SEQUENCIAL_CONTA_CORRENTE(+) "
                             "   AND T.CODIGO_TIPO_BAIXA = :TIPO_BAIXA"));
    db::Query& q = c.numero(QStringLiteral("TIPO_BAIXA"), tipoBaixa).abre();
    PadroesBanco p;
    if (q.IsEmpty())
        return p;
    p.conta = q.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString();
    p.alteraConta = q.FieldByName(QStringLiteral("PERMITE_ALTERAR_CONTA")).AsInteger() != 0;
    p.historico = q.FieldByName(QStringLiteral("CODIGO_HISTORICO_BANCARIO")).AsString();
    p.alteraHistorico = q.FieldByName(QStringLiteral("PERMITE_ALTERAR_HISTORICO")).AsInteger() != 0;
    return p;
}

std::optional<HistoricoBancario> LeHistorico(const QString& codigo)
{
    bool inteiro = false;
    const int numero = codigo.trimmed().toInt(&inteiro);
    if (!inteiro)
        return std::nullopt;
    Comando c(QStringLiteral("SELECT DESCRICAO, CODIGO_ESPECIE_MOVIMENTO, PERMITE_ALTERAR_ESPECIE "
                             "  FROM TORKA_FIN.HISTORICO_BANCARIO WHERE CODIGO_HISTORICO_BANCARIO = :CODIGO"));
    db::Query& q = c.numero(QStringLiteral("CODIGO"), numero).abre();
    if (q.IsEmpty())
        return std::nullopt;
    HistoricoBancario h;
    h.descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    h.especie = q.FieldByName(QStringLiteral("CODIGO_ESPECIE_MOVIMENTO")).AsString();
    h.alteraEspecie = q.FieldByName(QStringLiteral("PERMITE_ALTERAR_ESPECIE")).AsInteger() != 0;
    return h;
}

std::optional<double> ChaveAntecipada()
{
    if (configuracao("GERA_DOC_SEQUENCIAL_BANCARIO") != 1)
        return std::nullopt;
    return Proximo(QStringLiteral("TORKA_FIN.SQ_MOVIMENTO_BANCARIO"));
}

std::vector<double> ConfirmaRecebimentoBanco(const DadosRecebimentoBanco& d, int tipoBaixa, int empresaLocal,
                                             const PassoDeTeste& passo)
{
    const std::vector<LinhaRecebimento> linhas = work::Linhas();
    if (linhas.empty())
        recusa(QStringLiteral("Nenhum título selecionado !"));
    if (d.conta.trimmed().isEmpty())
        recusa(QStringLiteral("Número de Conta Corrente Inválido !"));
    if (d.especie.trimmed().isEmpty() || !d.data.isValid() || d.historico.trimmed().isEmpty())
        recusa(QStringLiteral("Falta Dados !"));
    if (!LeHistorico(d.historico))
        recusa(QStringLiteral("Histórico Inexistente !"));
    const auto conta = ValidaConta(d.conta, tipoBaixa, empresaLocal);
    if (!conta)
        recusa(QStringLiteral("Número de Conta Corrente Inválido !"));
    const bool documentoSequencial = configuracao("GERA_DOC_SEQUENCIAL_BANCARIO") == 1;
    if (documentoSequencial)
        exigeDocumentoNovo(conta->sequencial, d.documento.trimmed(), d.especie.trimmed());
    for (const LinhaRecebimento& l : linhas) {
        const QString falta = FaltaConta(l);
        if (!falta.isEmpty())
            recusa(falta);
    }

    // One movement per company: the money of each company's titles reaches its own books.
    std::map<int, std::vector<const LinhaRecebimento*>> porEmpresa;
    for (const LinhaRecebimento& l : linhas)
        porEmpresa[l.empresa].push_back(&l);

    std::vector<double> movimentos;
    const DateTime data = DateTime::fromQDate(d.data);
    EmUmaTransacao(*db::Database::Find(QStringLiteral("Data_Base")), [&] {
        movimentos.clear();
        bool primeiro = true;
        for (const auto& [empresa, titulos] : porEmpresa) {
            const double chave = primeiro && d.chaveAntecipada ? *d.chaveAntecipada
                                                               : Proximo(QStringLiteral("TORKA_FIN.SQ_MOVIMENTO_BANCARIO"));
            // Sequential documents are one per movement: the first movement takes the one
            // shown, each further company's its own key; each is checked again here, where
            // a movement written meanwhile is seen.
            const QString documento = primeiro || !documentoSequencial ? d.documento.trimmed() : QString::number(chave, 'f', 0);
            if (documentoSequencial)
                exigeDocumentoNovo(conta->sequencial, documento, d.especie.trimmed());
            primeiro = false;
            Currency total;
            for (const LinhaRecebimento* l : titulos)
                total += l->liquido;
            Comando m(QString::fromUtf8(treasury::kSqlInsereMovimento));
            const std::optional<double> nulo;
            m.numero(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"), chave)
                .numero(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), conta->sequencial)
                .dia(QStringLiteral("DATA"), data)
                .numero(QStringLiteral("CODIGO_HISTORICO"), d.historico.trimmed().toDouble())
                .texto(QStringLiteral("CODIGO_ESPECIE_MOVIMENTO"), d.especie.trimmed())
                .valor(QStringLiteral("CODIGO_EMPENHO"), Variant())
                .numero(QStringLiteral("CODIGO_OBJETO_CUSTO"), nulo)
                .texto(QStringLiteral("DOCUMENTO"), documento)
                .valor(QStringLiteral("COMPLEMENTO"), Variant())
                .valor(QStringLiteral("NOMINAL"), Variant())
                .dinheiro(QStringLiteral("VALOR"), total)
                .numero(QStringLiteral("TC_VALOR"), nulo)
                .texto(QStringLiteral("ORIGEM"), QStringLiteral("R"))
                .valor(QStringLiteral("SITUACAO"), Variant())
                .valor(QStringLiteral("DATA_CONCILIACAO"), Variant())
                .numero(QStringLiteral("TRANSFERENCIA"), nulo)
                .numero(QStringLiteral("IMPRIME_RECIBO"), nulo)
                .numero(QStringLiteral("SEQUENCIAL_COBRANCA"), nulo)
                .valor(QStringLiteral("USUARIO_ESTORNO"), Variant())
                .valor(QStringLiteral("JUSTIFICATIVA_ESTORNO"), Variant())
                .valor(QStringLiteral("DATA_ESTORNO"), Variant())
                .numero(QStringLiteral("CODIGO_EMPRESA"), empresa)
                .executa();
            Comando(QStringLiteral("UPDATE TORKA_FIN.MOVIMENTO_BANCARIO SET CODIGO_EMPRESA = :EMPRESA "
                                   "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"))
                .numero(QStringLiteral("EMPRESA"), empresa)
                .numero(QStringLiteral("MOVIMENTO"), chave)
                .executa();
            if (passo)
                passo("movimento");
            for (const LinhaRecebimento* l : titulos) {
                ExigeTituloAberto(*l);
                LinhaRecebimento recebido = *l;
                recebido.data = data;
                Comando r(QStringLiteral(
                    "INSERT INTO TORKA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, "
                    "SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, "
                    "ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, "
                    "CONTA_DESCONTO2, USUARIO, DATA_CRIACAO) VALUES (TORKA_FIN.SQ_RECEBIMENTO_TITULO.NEXTVAL, :MOVIMENTO, "
                    ":TITULO, :CONTA_ACRESCIMO1, :TIPO, :BRUTO, :LIQUIDO, :ACRESCIMO1, :ACRESCIMO2, :DESCONTO1, :DESCONTO2, "
                    ":DATA, :CONTA_ACRESCIMO2, :CONTA_DESCONTO1, :CONTA_DESCONTO2, USER, SYSDATE)"));
                r.numero(QStringLiteral("MOVIMENTO"), chave);
                PreencheValores(r, recebido);
                r.executa();
                if (passo)
                    passo("recebimento");
                AtualizaBaixaTitulo(l->titulo);
                Comando(QStringLiteral("UPDATE WORK_RECEBIMENTO SET SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO, "
                                       "DATA = :DATA WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"))
                    .numero(QStringLiteral("MOVIMENTO"), chave)
                    .dia(QStringLiteral("DATA"), data)
                    .numero(QStringLiteral("TITULO"), l->titulo)
                    .executa();
            }
            movimentos.push_back(chave);
        }
        if (passo)
            passo("fim");
    });
    return movimentos;
}

} // namespace torka::receivables::receipts
