#include "finance/receivables/receipts/ConversaoTitulos.h"

#include "core/U_TORKA.h"
#include "finance/receivables/receipts/Liquidacao.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace torka::receivables::receipts {

QString MensagemTotaisConversao()
{
    return QStringLiteral("Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser diferentes !\r"
                          "Processamento Cancelado.");
}

ConversaoTitulos::ConversaoTitulos() : origens_(work::Linhas()) {}

Currency ConversaoTitulos::TotalOrigem() const
{
    Currency total;
    for (const LinhaRecebimento& l : origens_)
        total += l.bruto;
    return total;
}

Currency ConversaoTitulos::TotalNovos() const
{
    Currency total;
    for (const NovoTitulo& n : novos_)
        total += n.valor;
    return total;
}

NovoTitulo ConversaoTitulos::Novo() const
{
    NovoTitulo n;
    n.chave = Proximo(QStringLiteral("TORKA_FIN.SQ_TITULO_RECEBER"));
    n.numero = QString::number(n.chave, 'f', 0);
    const Currency resta = TotalOrigem() - TotalNovos();
    n.valor = resta > Currency() ? resta : Currency();
    if (!origens_.empty()) {
        const LinhaRecebimento& o = origens_.front();
        n.empresa = o.empresa;
        n.empresaLocal = o.empresa;
        n.cliente = o.cliente;
        n.empenho = o.empenho;
        n.representante = o.representante;
        n.indice = o.indice;
        n.especieCobranca = o.especieCobranca;
        n.emissao = o.data.toQDate();
    }
    Comando c(QStringLiteral("SELECT 1 FROM TORKA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = 'NPR'"));
    if (!c.abre().IsEmpty())
        n.especie = QStringLiteral("NPR");
    return n;
}

void ConversaoTitulos::ExcluiOrigem(size_t indice)
{
    work::Exclui(origens_.at(indice).titulo);
    origens_.erase(origens_.begin() + static_cast<long>(indice));
}

namespace {

// The commitment of a new title must belong to a revenue or non-operating group.
void verificaEmpenho(const NovoTitulo& n)
{
    const Variant plano = RetornaConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO"));
    const bool unificado = !plano.isNull() && plano.AsInteger() != 0;
    Comando c(QStringLiteral("SELECT G.TIPO FROM TORKA_GER.EMPENHO E, TORKA_GER.GRUPO_EMPENHO G "
                             "WHERE E.CODIGO_GRUPO_EMPENHO = G.CODIGO_GRUPO_EMPENHO AND E.CODIGO_EMPENHO = :EMPENHO "
                             "AND G.TIPO IN ('R', 'I')"));
    if (c.valor(QStringLiteral("EMPENHO"), n.empenho).abre().IsEmpty())
        throw ERecebimentoRecusado(
            unificado ? QStringLiteral("A conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !")
                      : QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"),
            ui::MsgDlgType::Error);
    // A unified chart posts only to an active financial account at its last level, of the
    // title's company or of one it is a branch of.
    if (!unificado || plano.AsInteger() != 1 || n.empenho.isNull())
        return;
    Comando folha(QStringLiteral(
        "SELECT 1 FROM TORKA_GER.EMPENHO E, TORKA_FIS.CONTA_CONTABIL CC WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 "
        "AND E.CODIGO_EMPENHO = CC.CONTA AND (CC.CODIGO_EMPRESA = :CODIGO_EMPRESA OR CC.CODIGO_EMPRESA IN "
        "(SELECT F.CODIGO_EMPRESA FROM TORKA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)) "
        "AND TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO"));
    if (folha.numero(QStringLiteral("CODIGO_EMPRESA"), n.empresa).valor(QStringLiteral("CODIGO_EMPENHO"), n.empenho).abre().IsEmpty())
        throw ERecebimentoRecusado(QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
                                                  "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! "),
                                   ui::MsgDlgType::Error);
}

Variant dia(const std::optional<QDate>& d) { return d ? Variant(DateTime::fromQDate(*d)) : Variant(); }

} // namespace

double ConversaoTitulos::Confirma(const PassoDeTeste& passo)
{
    if (origens_.empty() && novos_.empty())
        throw ERecebimentoRecusado(QStringLiteral("Dados inválidos ! Processo Cancelado."), ui::MsgDlgType::Error);
    if (TotalOrigem().roundTo(2) != TotalNovos().roundTo(2) || novos_.empty())
        throw ERecebimentoRecusado(MensagemTotaisConversao(), ui::MsgDlgType::Warning);
    for (const NovoTitulo& n : novos_)
        verificaEmpenho(n);

    double conversao = 0;
    EmUmaTransacao(*db::Database::Find(QStringLiteral("Data_Base")), [&] {
        chaves_.clear();
        for (const NovoTitulo& n : novos_) {
            const double chave = n.chave != 0 ? n.chave : Proximo(QStringLiteral("TORKA_FIN.SQ_TITULO_RECEBER"));
            Comando(QStringLiteral(
                "INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPENHO, CODIGO_CLIENTE, "
                "DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, NUMERO_TITULO, MULTA, MORA_DIARIA, "
                "DESCONTO, DATA_DESCONTO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, CODIGO_REPRESENTANTE, CODIGO_EMPRESA, "
                "NUMERO_TITULO_BANCO, ABATIMENTO, DESPESAS, CODIGO_EMPRESA_ORIGEM, CODIGO_INDICE, CODIGO_BANCO, "
                "OBSERVACAO, CODIGO_EMPRESA_LOCAL, ID_ESPECIE_COBRANCA) VALUES (:CHAVE, :EMPENHO, :CLIENTE, :EMISSAO, "
                ":ORIGINAL, :VENCIMENTO, :VALOR, :NUMERO, :MULTA, :MORA, :DESCONTO, :DATA_DESCONTO, "
                "(SELECT MAX(SEQUENCIAL_ESPECIE_TITULO) FROM TORKA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :ESPECIE), "
                "'D', :REPRESENTANTE, :EMPRESA, :BANCO_NUMERO, 0, :DESPESAS, :EMPRESA, :INDICE, :BANCO, :OBSERVACAO, "
                ":LOCAL, :ESPECIE_COBRANCA)"))
                .numero(QStringLiteral("CHAVE"), chave)
                .valor(QStringLiteral("EMPENHO"), n.empenho)
                .valor(QStringLiteral("CLIENTE"), n.cliente)
                .valor(QStringLiteral("EMISSAO"), dia(n.emissao))
                .valor(QStringLiteral("ORIGINAL"), dia(n.vencimentoOriginal ? n.vencimentoOriginal : n.vencimento))
                .valor(QStringLiteral("VENCIMENTO"), dia(n.vencimento ? n.vencimento : n.vencimentoOriginal))
                .dinheiro(QStringLiteral("VALOR"), n.valor)
                .texto(QStringLiteral("NUMERO"), n.numero.trimmed().isEmpty() ? QString::number(chave, 'f', 0) : n.numero.trimmed())
                .numero(QStringLiteral("MULTA"), n.multa)
                .numero(QStringLiteral("MORA"), n.moraDiaria)
                .numero(QStringLiteral("DESCONTO"), n.desconto)
                .valor(QStringLiteral("DATA_DESCONTO"), n.desconto != 0 ? dia(n.dataDesconto) : Variant())
                .texto(QStringLiteral("BANCO_NUMERO"), n.numeroBanco)
                .dinheiro(QStringLiteral("DESPESAS"), n.despesas)
                .texto(QStringLiteral("ESPECIE"), n.especie)
                .valor(QStringLiteral("REPRESENTANTE"), n.representante)
                .numero(QStringLiteral("EMPRESA"), n.empresa)
                .valor(QStringLiteral("INDICE"), n.indice)
                .valor(QStringLiteral("BANCO"), n.banco)
                .texto(QStringLiteral("OBSERVACAO"), n.observacao)
                .numero(QStringLiteral("LOCAL"), n.empresaLocal)
                .valor(QStringLiteral("ESPECIE_COBRANCA"), n.especieCobranca)
                .executa();
            chaves_.push_back(chave);
        }
        if (passo)
            passo("titulos");
        conversao = Proximo(QStringLiteral("TORKA_FIN.SQ_CONVERSAO_TITULO_RECEBER"));
        const LinhaRecebimento& primeira = origens_.front();
        Comando(QStringLiteral("INSERT INTO TORKA_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE) "
                               "VALUES (:CONVERSAO, :DATA, :CLIENTE)"))
            .numero(QStringLiteral("CONVERSAO"), conversao)
            .dia(QStringLiteral("DATA"), primeira.data)
            .valor(QStringLiteral("CLIENTE"), primeira.cliente)
            .executa();
        for (const LinhaRecebimento& o : origens_) {
            ExigeTituloAberto(o);
            Comando(QStringLiteral("INSERT INTO TORKA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, "
                                   "SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM) VALUES "
                                   "(TORKA_FIN.SQ_ITEM_CONVERSAO_RECEBER.NEXTVAL, :CONVERSAO, :TITULO)"))
                .numero(QStringLiteral("CONVERSAO"), conversao)
                .numero(QStringLiteral("TITULO"), o.titulo)
                .executa();
            Comando r(QStringLiteral(
                "INSERT INTO TORKA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
                "CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, "
                "DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, OBSERVACAO, SEQUENCIAL_CONVERSAO, "
                "USUARIO, DATA_CRIACAO) VALUES (TORKA_FIN.SQ_RECEBIMENTO_FATURA.NEXTVAL, :TITULO, :CONTA_ACRESCIMO1, :TIPO, "
                ":BRUTO, :LIQUIDO, :ACRESCIMO1, :ACRESCIMO2, :DESCONTO1, :DESCONTO2, :DATA, :CONTA_ACRESCIMO2, "
                ":CONTA_DESCONTO1, :CONTA_DESCONTO2, :OBSERVACAO, :CONVERSAO, USER, SYSDATE)"));
            r.numero(QStringLiteral("CONVERSAO"), conversao);
            PreencheValores(r, o);
            r.executa();
            if (passo)
                passo("origem");
            AtualizaBaixaTitulo(o.titulo);
        }
        for (double chave : chaves_)
            Comando(QStringLiteral("INSERT INTO TORKA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, "
                                   "SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_DESTINO) VALUES "
                                   "(TORKA_FIN.SQ_ITEM_CONVERSAO_RECEBER.NEXTVAL, :CONVERSAO, :TITULO)"))
                .numero(QStringLiteral("CONVERSAO"), conversao)
                .numero(QStringLiteral("TITULO"), chave)
                .executa();
        if (passo)
            passo("fim");
    });
    return conversao;
}

} // namespace torka::receivables::receipts
