#include "finance/receivables/receipts/RecebimentoCheque.h"

#include "core/U_TORKA.h"
#include "finance/receivables/receipts/Liquidacao.h"
#include "finance/receivables/receipts/RecebimentoBanco.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace torka::receivables::receipts {

QString MensagemTotaisCheque()
{
    return QStringLiteral("Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes !\r"
                          "Processamento Cancelado.");
}

RecebimentoCheque::RecebimentoCheque(int tipoBaixa, int empresaLiquidacao, const QDate& dataBase)
    : tipoBaixa_(tipoBaixa), empresa_(empresaLiquidacao), dataBase_(dataBase), titulos_(work::Linhas())
{
}

Currency RecebimentoCheque::TotalTitulos() const
{
    Currency total;
    for (const LinhaRecebimento& l : titulos_)
        total += l.liquido;
    return total;
}

Currency RecebimentoCheque::TotalCheques() const
{
    Currency total;
    for (const ChequeRecebido& c : cheques_)
        total += c.valor;
    return total;
}

ChequeRecebido RecebimentoCheque::NovoCheque(size_t corrente) const
{
    ChequeRecebido c;
    if (corrente < titulos_.size()) {
        c.cliente = titulos_[corrente].cliente;
        c.empenho = titulos_[corrente].empenho;
        c.representante = titulos_[corrente].representante;
    }
    if (cheques_.empty())
        c.valor = TotalTitulos();
    Comando e(QStringLiteral("SELECT E.CODIGO_ESPECIE FROM TORKA_FIN.PARAMETROS P, TORKA_FIN.ESPECIE_TITULO E "
                             "WHERE P.SEQUENCIAL_ESPECIE_CHEQUE = E.SEQUENCIAL_ESPECIE_TITULO AND P.CODIGO_EMPRESA = :EMPRESA"));
    db::Query& q = e.numero(QStringLiteral("EMPRESA"), empresa_).abre();
    if (!q.IsEmpty())
        c.especie = q.Fields(0).AsString();
    return c;
}

bool RecebimentoCheque::PodeAdicionar() const { return titulos_.size() < 2 || cheques_.empty(); }

void RecebimentoCheque::Adiciona(const ChequeRecebido& cheque, const QDate& hoje)
{
    if (!PodeAdicionar())
        throw ERecebimentoRecusado(QStringLiteral("Vários títulos são recebidos por um só cheque !"),
                                   ui::MsgDlgType::Error);
    for (const auto& data : {cheque.vencimentoOriginal, cheque.vencimento})
        if (data && *data < hoje)
            throw ERecebimentoRecusado(QStringLiteral("Data de vencimento não pode ser menor que a data atual!"),
                                       ui::MsgDlgType::Error);
    if (!cheque.codigoBarra.isEmpty() && cheque.codigoBarra.size() != 30)
        throw ERecebimentoRecusado(QStringLiteral("Quantidade de caracteres inválida para o código de barras !"),
                                   ui::MsgDlgType::Error);
    cheques_.push_back(cheque);
    if (!cheques_.back().vencimento)
        cheques_.back().vencimento = cheque.vencimentoOriginal;
}

void RecebimentoCheque::Altera(size_t indice, const ChequeRecebido& cheque) { cheques_.at(indice) = cheque; }

void RecebimentoCheque::Exclui(size_t indice) { cheques_.erase(cheques_.begin() + static_cast<long>(indice)); }

std::vector<double> RecebimentoCheque::Confirma(const QString& numeroConta, const PassoDeTeste& passo)
{
    if (titulos_.empty() || cheques_.empty() || TotalTitulos().roundTo(2) != TotalCheques().roundTo(2))
        throw ERecebimentoRecusado(MensagemTotaisCheque(), ui::MsgDlgType::Warning);
    const auto conta = ValidaConta(numeroConta, tipoBaixa_, empresa_);
    if (!conta)
        throw ERecebimentoRecusado(QStringLiteral("Número de Conta Corrente Inválido !"), ui::MsgDlgType::Error);
    for (const LinhaRecebimento& l : titulos_) {
        const QString falta = FaltaConta(l);
        if (!falta.isEmpty())
            throw ERecebimentoRecusado(falta, ui::MsgDlgType::Error);
    }
    std::vector<double> recebimentos;
    EmUmaTransacao(*db::Database::Find(QStringLiteral("Data_Base")), [&] {
        recebimentos.clear();
        std::vector<double> chaves;
        for (const ChequeRecebido& c : cheques_) {
            const double chave = Proximo(QStringLiteral("TORKA_FIN.SQ_CHEQUE_PRE"));
            Comando i(QStringLiteral(
                "INSERT INTO TORKA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_CLIENTE, CODIGO_EMPENHO, "
                "CODIGO_TIPO_BAIXA, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, TIPO_PESSOA, VALOR, DATA, "
                "VENCIMENTO_ORIGINAL, VENCIMENTO, NUMERO_COBRANCA, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
                "SEQUENCIAL_AGENCIA, PORTADOR, CODIGO_REPRESENTANTE, SEQUENCIAL_CONTA_CORRENTE, "
                "SEQUENCIAL_ESPECIE_TITULO, CODIGO_BARRA) VALUES (:CHAVE, :CLIENTE, :EMPENHO, :TIPO, :BANCO, "
                ":AGENCIA, :CONTA, :NUMERO, 'F', :VALOR, :DATA, :VENCIMENTO_ORIGINAL, :VENCIMENTO, 0, :EMPRESA, "
                ":EMPRESA, NULL, :PORTADOR, :REPRESENTANTE, :CONTA_CORRENTE, "
                "(SELECT MAX(SEQUENCIAL_ESPECIE_TITULO) FROM TORKA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :ESPECIE), "
                ":CODIGO_BARRA)"));
            auto dia = [](const std::optional<QDate>& d) {
                return d ? Variant(DateTime::fromQDate(*d)) : Variant();
            };
            i.numero(QStringLiteral("CHAVE"), chave)
                .valor(QStringLiteral("CLIENTE"), c.cliente)
                .valor(QStringLiteral("EMPENHO"), c.empenho)
                .numero(QStringLiteral("TIPO"), tipoBaixa_)
                .valor(QStringLiteral("BANCO"), c.banco)
                .texto(QStringLiteral("AGENCIA"), c.agencia)
                .texto(QStringLiteral("CONTA"), c.conta)
                .texto(QStringLiteral("NUMERO"), c.numero)
                .dinheiro(QStringLiteral("VALOR"), c.valor)
                .dia(QStringLiteral("DATA"), DateTime::fromQDate(dataBase_))
                .valor(QStringLiteral("VENCIMENTO_ORIGINAL"), dia(c.vencimentoOriginal))
                .valor(QStringLiteral("VENCIMENTO"), dia(c.vencimento))
                .numero(QStringLiteral("EMPRESA"), empresa_)
                .texto(QStringLiteral("PORTADOR"), c.portador)
                .valor(QStringLiteral("REPRESENTANTE"), c.representante)
                .numero(QStringLiteral("CONTA_CORRENTE"), conta->sequencial)
                .texto(QStringLiteral("ESPECIE"), c.especie)
                .texto(QStringLiteral("CODIGO_BARRA"), c.codigoBarra)
                .executa();
            chaves.push_back(chave);
        }
        if (passo)
            passo("cheques");
        for (const LinhaRecebimento& l : titulos_) {
            ExigeTituloAberto(l);
            const double id = Proximo(QStringLiteral("TORKA_FIN.SQ_RECEBIMENTO_TITULO_CHEQUE"));
            Comando r(QStringLiteral(
                "INSERT INTO TORKA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER, "
                "CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, "
                "DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, USUARIO, DATA_CRIACAO) VALUES (:ID, "
                ":TITULO, :CONTA_ACRESCIMO1, :TIPO, :BRUTO, :LIQUIDO, :ACRESCIMO1, :ACRESCIMO2, :DESCONTO1, :DESCONTO2, "
                ":DATA, :CONTA_ACRESCIMO2, :CONTA_DESCONTO1, :CONTA_DESCONTO2, USER, SYSDATE)"));
            r.numero(QStringLiteral("ID"), id);
            PreencheValores(r, l);
            r.executa();
            for (double cheque : chaves)
                Comando(QStringLiteral("INSERT INTO TORKA_FIN.LINK_RECEBIMENTO_CHEQUE (ID_LINK_RECEBIMENTO_CHEQUE, "
                                       "ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_CHEQUE_PRE) SELECT "
                                       "TORKA_FIN.SQ_LINK_RECEBIMENTO_CHEQUE.NEXTVAL, :ID, :CHEQUE FROM DUAL"))
                    .numero(QStringLiteral("ID"), id)
                    .numero(QStringLiteral("CHEQUE"), cheque)
                    .executa();
            if (passo)
                passo("recebimento");
            AtualizaBaixaTitulo(l.titulo);
            recebimentos.push_back(id);
        }
        if (passo)
            passo("fim");
    });
    return recebimentos;
}

} // namespace torka::receivables::receipts
