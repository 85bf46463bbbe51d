// Generic FEBRABAN CNAB 240 payment file: any bank that takes the standard
// supplier-payment layout. The bank code, its name, the file layout version
// and the recording density are the paying bank's (bank registry); the
// records are the FEBRABAN ones (FebrabanCnab240.h): credits to an account
// (A and B), boletos (J and J-52), bills with bar code (O, with W for FGTS)
// and the taxes DARF, GPS and DARF Simples (N).
#include "finance/payment_files/FebrabanCnab240.h"
#include "finance/payment_files/PaymentGenerators.h"
#include "finance/payment_files/PaymentLayouts.h"

#include <QSet>

namespace torka::payments {

using namespace layouts;

namespace {

using cnab240::col;

const QString kTag = QStringLiteral("/*PRG #7987*/");

QString bankOf(const PaymentRun& run)
{
    return run.parametro().trimmed(TORKA_COLUMN("CODIGO_BANCO"));
}

void fileHeader(RecordWriter& w, const PaymentRun& run)
{
    const PaymentItem& p = run.parametro();
    w.set("nome_banco", p.text(TORKA_COLUMN("BANCO")))
        .set("versao_leiaute", p.trimmed(TORKA_COLUMN("VERSAO_LEIAUTE_ARQUIVO_PAGFOR")))
        .set("densidade", p.trimmed(TORKA_COLUMN("DENSIDADE_GRAVACAO_PAGFOR")));
}

bool creditModality(const QString& m)
{
    static const QSet<QString> credits{"01", "02", "03", "05", "41", "43", "44", "45", "47"};
    return credits.contains(m);
}

// "045" for credits (the bank's own file version for bank 41), "040" for
// boletos, "012" for bills and taxes.
std::optional<QString> batchVersion(const QString& m, const PaymentRun& run)
{
    static const QSet<QString> taxes{"11", "16", "17", "18", "21", "22", "23", "24"};
    if (creditModality(m))
        return run.parametro().integer(TORKA_COLUMN("CODIGO_BANCO")) == 41
                   ? run.parametro().trimmed(TORKA_COLUMN("VERSAO_LEIAUTE_ARQUIVO_PAGFOR"))
                   : QStringLiteral("045");
    if (m == QLatin1String("30") || m == QLatin1String("31"))
        return QStringLiteral("040");
    if (taxes.contains(m))
        return QStringLiteral("012");
    return std::nullopt;
}

// The agreement: its first nine characters, zero-filled to nine.
void batchHeader(RecordWriter& w, const PaymentRun& run, const QString& m)
{
    w.set("convenio", CompletaZerosEsquerda(run.parametro().trimmed(TORKA_COLUMN("CODIGO_CONVENIO_PAGAMENTO")).left(9), 9))
        .set("forma_pagamento", creditModality(m) ? QStringLiteral("01") : QString());
}

std::vector<WrittenRecord> details(const febraban::Detail& d)
{
    static const QSet<QString> credits{"01", "03", "05", "41", "43"};
    const QString& m = d.modalidade;
    if (credits.contains(m)) {
        WrittenRecord a = febraban::segmentoA(d);
        return {a, febraban::segmentoB(d)};
    }
    if (m == QLatin1String("30") || m == QLatin1String("31")) {
        WrittenRecord j = febraban::segmentoJ(d);
        return {j, febraban::segmentoJ52(d)};
    }
    if (m == QLatin1String("11")) {
        std::vector<WrittenRecord> lines{febraban::segmentoO(d)};
        if (d.item.integer(TORKA_COLUMN("PAGAMENTO_FGTS")) == 1)
            lines.push_back(febraban::segmentoW(d));
        return lines;
    }
    if (febraban::taxForm(m.toStdString()))
        return {febraban::segmentoN(d)};
    return {};
}

const febraban::Variant kVariant{bankOf, fileHeader, batchVersion, batchHeader, details};

const QString kContaCompleta =
    QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");

void validateItem(PaymentRun& run, const PaymentItem& item)
{
    static const QSet<QString> bankNeeded{"01", "03", "05", "41", "43", "30", "31"};
    static const QSet<QString> accountNeeded{"01", "03", "05", "41", "43"};
    const QString m = item.trimmed(TORKA_COLUMN("MODALIDADE_PAGAMENTO"));
    const bool ownBank = item.integer(TORKA_COLUMN("CODIGO_BANCO_FORNECEDOR")) == 237;
    if (bankNeeded.contains(m) && item.blank(TORKA_COLUMN("CODIGO_BANCO_FORNECEDOR")))
        run.log(item, QStringLiteral("Código banco fornecedor incorreto!"));
    if (m == QLatin1String("02") &&
        (item.blank(TORKA_COLUMN("CODIGO_AGENCIA_FORNECEDOR")) || item.blank(TORKA_COLUMN("DIGITO_AGENCIA_FORNECEDOR"))))
        run.log(item, QStringLiteral("Verifique a Agencia e dígito da Agência!"));
    if (accountNeeded.contains(m) &&
        (item.blank(TORKA_COLUMN("CODIGO_AGENCIA_FORNECEDOR")) || item.blank(TORKA_COLUMN("DIGITO_AGENCIA_FORNECEDOR")) ||
         item.blank(TORKA_COLUMN("CONTA_CORRENTE")) || item.blank(TORKA_COLUMN("DIGITO_CONTA_CORRENTE"))))
        run.log(item, kContaCompleta);
    if (m == QLatin1String("31") && ownBank && item.blank(TORKA_COLUMN("CARTEIRA")))
        run.log(item, QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!"));
    const QString readField = (ownBank ? item.trimmed(TORKA_COLUMN("NOSSO_NUMERO")) : item.trimmed(TORKA_COLUMN("CAMPO_LIVRE")));
    // Segment J carries the boleto's own bar code: without its check digit
    // (also for a boleto of the paying bank) it cannot be written.
    if ((m == QLatin1String("31") && (readField.size() <= 4 || item.blank(TORKA_COLUMN("DIGITO_CODIGO_BARRA")) ||
                                      item.blank(TORKA_COLUMN("CODIGO_INDICE")))) ||
        (m == QLatin1String("30") && item.blank(TORKA_COLUMN("DIGITO_CODIGO_BARRA"))))
        run.log(item, QStringLiteral("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"));
    if (m == QLatin1String("31") && item.blank(TORKA_COLUMN("FATOR_VENCIMENTO")))
        run.log(item, QStringLiteral("O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!"));
    const QString tipoDocumento = item.trimmed(TORKA_COLUMN("TIPO_DOCUMENTO"));
    if (item.isTitle() && m == QLatin1String("01") &&
        (tipoDocumento == QLatin1String("01") || tipoDocumento == QLatin1String("03")) &&
        !febraban::numericTitle(item.text(TORKA_COLUMN("NUMERO_TITULO"))))
        run.log(item, QStringLiteral("Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de "
                                     "título não é válido!"));
    const PaymentItem& p = run.parametro();
    if (p.blank(TORKA_COLUMN("VERSAO_LEIAUTE_ARQUIVO_PAGFOR")) || p.blank(TORKA_COLUMN("DENSIDADE_GRAVACAO_PAGFOR"))) {
        run.log(item, QStringLiteral("Os campos \"Versão Layout Arquivo\" e \"Densidade Gravação Remessa\" não estão "
                                     "preenchidos corretamente no Cadastro do Banco ") +
                          p.trimmed(TORKA_COLUMN("CODIGO_BANCO")));
        return;  // the headers cannot be written
    }
    if (const std::optional<QString> problem = febraban::refusal(run, item, kVariant))
        run.log(item, *problem);
}

void writeFile(PaymentRun& run)
{
    febraban::writeFile(run, kVariant);
}

} // namespace

void GeraPagamentoEletronicoCNAB240(SendingScreen** sendingRef, PasswordScreen* password)
{
    static const PaymentLayout layout = [] {
        PaymentLayout p = cnab240::layoutOf(kTag, 0, validateItem, writeFile);
        // Every item column this file's checks and records can read: only these are read.
        p.itemColumns = columnNames({
            "SEQUENCIAL_ITEM_PAGAMENTO", "SEQUENCIAL_TITULO_PAGAR", "RAZAO_SOCIAL_EMPRESA", "NUMERO_TITULO",
            "DATA_VENCIMENTO_SEM_FORMATO", "DATA_DESCONTO1", "DATA_VENCIMENTO_ORIGINAL", "TIPO_DESCONTO", "DESCONTO",
            "DESCONTO_DIARIO", "DESPESAS", "ABATIMENTO", "MULTA", "MORA_DIARIA", "DIAS_ATRASO", "TIPO_DOCUMENTO",
            "DIGITO_CODIGO_BARRA", "CODIGO_INDICE", "VALOR_DOCUMENTO", "CARTEIRA", "NOSSO_NUMERO",
            "FATOR_VENCIMENTO", "MODALIDADE_PAGAMENTO", "CAMPO_LIVRE", "FINALIDADE_DOC", "TIPO_CONTA_TITULO_PAGAR",
            "CODIGO_FORNECEDOR", "ENDERECO_FORNECEDOR", "BAIRRO_FORNECEDOR", "CIDADE_FORNECEDOR", "CEP_FORNECEDOR",
            "CGC_FORNECEDOR", "UF_FORNECEDOR", "CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR",
            "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE", "RAZAO_SOCIAL_FAVORECIDO",
            "TIPO_PESSOA_FAVORECIDO", "CNPJ_FAVORECIDO", "VALOR_BRUTO", "CODIGO_COMPENSACAO", "TIPO_CONTRIBUINTE",
            "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE", "CODIGO_RECEITA_TRIBUTO", "NUMERO_REFERENCIA_TRIBUTO",
            "EXERCICIO", "VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_OUTRAS_ENTIDADES", "PAGAMENTO_FGTS", "ID_FGTS",
            "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL", "CODIGO_BARRA_BOLETO", "TAXA_BOLETO",
            "RAZAO_SOCIAL_PAGADOR", "TIPO_PESSOA_PAGADOR", "CNPJ_CPF_PAGADOR", "RAZAO_SOCIAL_SACADOR",
            "TIPO_PESSOA_SACADOR", "CNPJ_CPF_SACADOR", "REMESSA_PIX", "COMP_TIPO_SERVICO", "DATA_VENCIMENTO_BOLETO",
            "DATA_PAGAMENTO_BOLETO", "TIPO", "VALOR_MORA"});
        p.checksCnpjCpf = false;
        return p;
    }();
    runPaymentFile(layout, sendingRef, password);
}

} // namespace torka::payments
