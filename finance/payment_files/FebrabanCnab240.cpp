#include "finance/payment_files/FebrabanCnab240.h"
#include "finance/payment_files/FebrabanRecordParts.h"

#include "finance/payment_files/PaymentGenerators.h"
#include "finance/payment_files/PaymentLayouts.h"

#include "core/U_Rotinas.h"

#include <span>
#include <vector>

namespace torka::payments {

using namespace layouts;
using enum layouts::Kind;

namespace febraban {

namespace {

// Company block, positions 18-102, of the file and batch headers.
#define TORKA_FEBRABAN_EMPRESA                                                 \
    value("tipo_inscricao_empresa", 18, 1, N),                                 \
    value("cnpj_empresa", 19, 14, N, Document | CutRight),                       \
    value("convenio", 33, 20, A),                                              \
    value("codigo_agencia", 53, 5, N, CutRight),                               \
    value("digito_agencia", 58, 1, A, CutRight),                               \
    value("numero_conta", 59, 12, N, CutRight),                                \
    value("digito_conta_1", 71, 1, A, Upper),                                  \
    value("digito_conta_2", 72, 1, A, Upper),                                  \
    value("razao_social_empresa", 73, 30, A, Upper | CutRight)

constexpr Field kHeaderArquivo[] = {
    value("codigo_banco", 1, 3, N), constant("0000", 4, 4, N), constant("0", 8, 1, N), filler(9, 9),
    TORKA_FEBRABAN_EMPRESA,
    value("nome_banco", 103, 30, A, Upper | CutRight), filler(133, 10), constant("1", 143, 1, N),
    value("data_geracao", 144, 8, N), value("hora_geracao", 152, 6, N), value("numero_pagamento", 158, 6, N),
    value("versao_leiaute", 164, 3, N), value("densidade", 167, 5, N), value("reservado_banco", 172, 20, A),
    filler(192, 20), filler(212, 29),
};

constexpr Field kHeaderLote[] = {
    value("codigo_banco", 1, 3, N), value("numero_lote", 4, 4, N), constant("1", 8, 1, N), constant("C", 9, 1, A),
    value("finalidade_doc", 10, 2, N), value("modalidade_pagamento", 12, 2, N), value("versao_lote", 14, 3, N),
    filler(17, 1),
    TORKA_FEBRABAN_EMPRESA,
    filler(103, 40), value("endereco", 143, 30, A, Upper | CutRight), filler(173, 5), filler(178, 15),
    value("cidade", 193, 20, A, Upper | CutRight), value("cep", 213, 5, N), value("complemento_cep", 218, 3, N),
    value("uf", 221, 2, A, Upper | CutRight), value("forma_pagamento", 223, 2, A), filler(225, 16),
};

constexpr Field kSegmentoA[] = {
    TORKA_FEBRABAN_DETALHE("A"), constant("0", 15, 1, N), constant("00", 16, 2, N),
    value("codigo_camara", 18, 3, N), value("banco_favorecido", 21, 3, N), value("agencia_favorecido", 24, 5, N),
    value("digito_agencia_favorecido", 29, 1, A, CutRight), value("conta_favorecido", 30, 12, N),
    value("digito_conta_favorecido_1", 42, 1, A), value("digito_conta_favorecido_2", 43, 1, A),
    value("razao_social_favorecido", 44, 30, A, Upper | CutRight), value("seu_numero", 74, 20, A),
    value("data_pagamento", 94, 8, N), constant("BRL", 102, 3, A), filler(105, 15, N),
    value("valor_pagamento", 120, 15, N), filler(135, 20), filler(155, 8, N), filler(163, 15, N), filler(178, 40),
    value("complemento_tipo_servico", 218, 2, N), value("finalidade_ted", 220, 5, N),
    value("tipo_conta", 225, 2, A), filler(227, 3), constant("0", 230, 1, N), filler(231, 10),
};

constexpr Field kSegmentoB[] = {
    TORKA_FEBRABAN_DETALHE("B"), filler(15, 3), value("tipo_inscricao_favorecido", 18, 1, N),
    value("cnpj_favorecido", 19, 14, N, Document | CutRight), value("endereco_fornecedor", 33, 30, A, Upper | CutRight),
    filler(63, 5), filler(68, 15), value("bairro_fornecedor", 83, 15, A, Upper | CutRight),
    value("cidade_fornecedor", 98, 20, A, Upper | CutRight), value("cep", 118, 5, N), value("complemento_cep", 123, 3, A),
    value("uf_fornecedor", 126, 2, A, Upper), value("data_vencimento", 128, 8, N), value("valor_documento", 136, 15, N),
    value("valor_abatimento", 151, 15, N), value("valor_desconto", 166, 15, N), value("valor_mora", 181, 15, N),
    filler(196, 15, N), filler(211, 15), constant("0", 226, 1, N), filler(227, 6, N), filler(233, 8),
};

constexpr Field kSegmentoJ[] = {
    TORKA_FEBRABAN_DETALHE("J"), constant("0", 15, 1, N), constant("00", 16, 2, N),
    value("codigo_barras", 18, 44, N, Upper), value("razao_social_favorecido", 62, 30, A, Upper | CutRight),
    value("data_vencimento", 92, 8, N), value("valor_nominal", 100, 15, N), value("valor_desconto", 115, 15, N),
    value("valor_acrescimo", 130, 15, N), value("data_pagamento", 145, 8, N), value("valor_pagamento", 153, 15, N),
    filler(168, 15, N), value("seu_numero", 183, 20, A), filler(203, 20), value("codigo_moeda", 223, 2, N),
    filler(225, 6), filler(231, 10),
};

constexpr Field kSegmentoJ52[] = {
    TORKA_FEBRABAN_DETALHE("J"), filler(15, 1), constant("00", 16, 2, N), constant("52", 18, 2, N),
    value("tipo_inscricao_pagador", 20, 1, N), value("cnpj_pagador", 21, 15, N, Document | CutRight),
    value("nome_pagador", 36, 40, A, Upper | CutRight), value("tipo_inscricao_favorecido", 76, 1, N),
    value("cnpj_favorecido", 77, 15, N, Document | CutRight), value("nome_favorecido", 92, 40, A, Upper | CutRight),
    value("tipo_inscricao_sacador", 132, 1, N), value("cnpj_sacador", 133, 15, N, Document | CutRight),
    value("nome_sacador", 148, 40, A, Upper | CutRight), filler(188, 53),
};

constexpr Field kSegmentoO[] = {
    TORKA_FEBRABAN_DETALHE("O"), constant("0", 15, 1, N), constant("00", 16, 2, N),
    value("codigo_barras", 18, 44, A, Upper | CutRight), value("razao_social_favorecido", 62, 30, A, Upper | CutRight),
    value("data_vencimento", 92, 8, N), value("data_pagamento", 100, 8, N), value("valor_pagamento", 108, 15, N),
    value("seu_numero", 123, 20, A), value("nosso_numero", 143, 20, A, CutRight), filler(163, 68), filler(231, 10),
};

constexpr Field kSegmentoW[] = {
    TORKA_FEBRABAN_DETALHE("W"), constant("1", 15, 1, N), constant("1", 16, 1, N), filler(17, 80), filler(97, 80),
    constant("01", 177, 2, N), value("codigo_receita_tributo", 179, 6, A, CutRight),
    value("tipo_contribuinte", 185, 2, A, CutRight), value("id_contribuinte", 187, 14, A, Document | CutRight),
    value("id_fgts", 201, 16, A, CutRight), value("numero_lacre_conect_social", 217, 9, N, CutRight),
    value("digito_lacre_conect_social", 226, 2, N, CutRight), filler(228, 1), filler(229, 2), filler(231, 10),
};

constexpr Field kSegmentoN16[] = {  // DARF
    TORKA_FEBRABAN_SEGMENTO_N, value("modalidade", 133, 2, A, CutRight), value("periodo_apuracao", 135, 8, N, CutRight),
    value("numero_referencia_tributo", 143, 17, A, CutRight), value("valor_principal", 160, 15, N),
    value("valor_multa", 175, 15, N), value("valor_juros", 190, 15, N), value("data_vencimento", 205, 8, N),
    filler(213, 18), filler(231, 10),
};

constexpr Field kSegmentoN17[] = {  // GPS
    TORKA_FEBRABAN_SEGMENTO_N, value("modalidade", 133, 2, A, CutRight), value("competencia", 135, 6, N, CutRight),
    value("valor_principal", 141, 15, N), value("valor_outras_entidades", 156, 15, N), filler(171, 15, N),
    filler(186, 45), filler(231, 10),
};

constexpr Field kSegmentoN18[] = {  // DARF Simples
    TORKA_FEBRABAN_SEGMENTO_N, value("modalidade", 133, 2, A, CutRight), value("periodo_apuracao", 135, 8, N, CutRight),
    value("valor_receita_bruta", 143, 15, N), value("percentual_receita", 158, 7, N), value("valor_principal", 165, 15, N),
    value("valor_multa", 180, 15, N), value("valor_juros", 195, 15, N), filler(210, 21), filler(231, 10),
};

constexpr Field kTrailerLote[] = {
    value("codigo_banco", 1, 3, N), value("numero_lote", 4, 4, N), constant("5", 8, 1, N), filler(9, 9),
    value("quantidade_registros", 18, 6, N), value("valor_total", 24, 18, N), filler(42, 18, N),
    constant("000000", 60, 6, N), filler(66, 165), filler(231, 10),
};

constexpr Field kTrailerArquivo[] = {
    value("codigo_banco", 1, 3, N), constant("9999", 4, 4, N), constant("9", 8, 1, N), filler(9, 9),
    value("quantidade_lotes", 18, 6, N), value("quantidade_registros", 24, 6, N), constant("000000", 30, 6, N),
    filler(36, 205),
};

#undef TORKA_FEBRABAN_EMPRESA

} // namespace

const RecordLayout HeaderArquivo{"Header de arquivo", 240, kHeaderArquivo};
const RecordLayout HeaderLote{"Header de lote", 240, kHeaderLote};
const RecordLayout SegmentoA{"Segmento A", 240, kSegmentoA};
const RecordLayout SegmentoB{"Segmento B", 240, kSegmentoB};
const RecordLayout SegmentoJ{"Segmento J", 240, kSegmentoJ};
const RecordLayout SegmentoJ52{"Segmento J-52", 240, kSegmentoJ52};
const RecordLayout SegmentoO{"Segmento O", 240, kSegmentoO};
const RecordLayout SegmentoW{"Segmento W", 240, kSegmentoW};
const RecordLayout SegmentoN16{"Segmento N (DARF)", 240, kSegmentoN16};
const RecordLayout SegmentoN17{"Segmento N (GPS)", 240, kSegmentoN17};
const RecordLayout SegmentoN18{"Segmento N (DARF Simples)", 240, kSegmentoN18};
const RecordLayout TrailerLote{"Trailer de lote", 240, kTrailerLote};
const RecordLayout TrailerArquivo{"Trailer de arquivo", 240, kTrailerArquivo};

std::span<const RecordLayout* const> all()
{
    static const RecordLayout* const layouts[] = {
        &HeaderArquivo, &HeaderLote,  &SegmentoA,   &SegmentoB,   &SegmentoJ,   &SegmentoJ52, &SegmentoO,
        &SegmentoW,     &SegmentoN16, &SegmentoN17, &SegmentoN18, &TrailerLote, &TrailerArquivo};
    return layouts;
}

const RecordLayout* taxForm(std::string_view modality)
{
    if (modality == "16") return &SegmentoN16;
    if (modality == "17") return &SegmentoN17;
    if (modality == "18") return &SegmentoN18;
    return nullptr;
}

bool isJ52(std::string_view line)
{
    return line.size() >= 19 && line[14] == ' ' && line.substr(17, 2) == "52";
}

const RecordLayout* recordOf(std::string_view line, std::string_view modality)
{
    if (line.size() < 14)
        return nullptr;
    switch (line[7]) {
    case '0': return &HeaderArquivo;
    case '1': return &HeaderLote;
    case '5': return &TrailerLote;
    case '9': return &TrailerArquivo;
    case '3': break;
    default: return nullptr;
    }
    switch (line[13]) {
    case 'A': return &SegmentoA;
    case 'B': return &SegmentoB;
    case 'J': return isJ52(line) ? &SegmentoJ52 : &SegmentoJ;
    case 'O': return &SegmentoO;
    case 'W': return &SegmentoW;
    case 'N': return taxForm(modality);
    default: return nullptr;
    }
}

namespace {

using cnab240::col;
using cnab240::ddmmyyyy;

QString recordName(const RecordLayout& r)
{
    return QString::fromUtf8(r.name.data(), static_cast<qsizetype>(r.name.size()));
}

} // namespace

QString Detail::ownNumber() const
{
    return (item.trimmed(TORKA_COLUMN("TIPO")) + item.trimmed(TORKA_COLUMN("SEQUENCIAL_ITEM_PAGAMENTO"))).trimmed();
}

Amounts amountsOf(const PaymentItem& item, const QDate& paymentDate)
{
    Amounts a;
    const Currency bruto = item.amount(TORKA_COLUMN("VALOR_BRUTO"));
    a.nominal = bruto;
    if (!item.isTitle())
        return a;
    a.charges = item.amount(TORKA_COLUMN("DESPESAS")) + item.amount(TORKA_COLUMN("TAXA_BOLETO")) + item.amount(TORKA_COLUMN("VALOR_MORA")) +
                item.amount(TORKA_COLUMN("MULTA"));
    a.discount = item.amount(TORKA_COLUMN("ABATIMENTO"));
    const QDate dataDesconto = item.date(TORKA_COLUMN("DATA_DESCONTO1"));
    if (dataDesconto.isValid() && dataDesconto >= paymentDate) {
        const Currency desconto = item.amount(TORKA_COLUMN("DESCONTO"));
        a.discount += item.trimmed(TORKA_COLUMN("TIPO_DESCONTO")) == QLatin1String("P")
                          ? Currency::fromDouble(bruto.toDouble() * desconto.toDouble() / 100.0)
                          : desconto;
    }
    // The bank pays on the payment date: the daily discount runs from that day
    // (not from the day the file is written) to the original due date.
    const QDate vencimento = item.date(TORKA_COLUMN("DATA_VENCIMENTO_ORIGINAL"));
    if (vencimento.isValid() && vencimento >= paymentDate)
        a.discount += item.amount(TORKA_COLUMN("DESCONTO_DIARIO")) * paymentDate.daysTo(vencimento);
    a.nominal = bruto - a.charges + a.discount;
    return a;
}

QString boletoBarCode(const PaymentItem& item)
{
    return CompletaZerosEsquerda(item.trimmed(TORKA_COLUMN("CODIGO_BANCO_FORNECEDOR")), 3) + u'9' +
           CompletaZerosEsquerda(item.trimmed(TORKA_COLUMN("DIGITO_CODIGO_BARRA")).left(1), 1) +
           CompletaZerosEsquerda(item.trimmed(TORKA_COLUMN("FATOR_VENCIMENTO")), 4) +
           CompletaZerosEsquerda(centsText(item.amount(TORKA_COLUMN("VALOR_DOCUMENTO"))), 10) +
           CompletaEspacosDireita(MaiusculasAZ(RemoveAcentos(item.text(TORKA_COLUMN("CAMPO_LIVRE")))), 25);
}

bool numericTitle(const QString& numero)
{
    QString s = numero.left(10);
    if (const qsizetype dash = s.indexOf(u'-'); dash >= 0)
        s.remove(dash, 1);
    if (const qsizetype slash = s.indexOf(u'/'); slash >= 0)
        s.remove(slash, 1);
    bool ok = false;
    s.trimmed().toDouble(&ok);
    return ok;
}

void detailStart(RecordWriter& w, const Detail& d)
{
    w.set("codigo_banco", d.bank).set("numero_lote", d.lote).set("sequencial_registro", d.next());
}

void setCompany(RecordWriter& w, const PaymentItem& p)
{
    const QString digit = p.text(TORKA_COLUMN("DIGITO_CONTA")).trimmed();
    w.set("tipo_inscricao_empresa", QString::number(p.trimmed(TORKA_COLUMN("TIPO_INSCRICAO_EMPRESA")).toInt()))
        .set("cnpj_empresa", p.text(TORKA_COLUMN("CNPJ_EMPRESA")))
        .set("codigo_agencia", p.trimmed(TORKA_COLUMN("CODIGO_AGENCIA")))
        .set("digito_agencia", p.trimmed(TORKA_COLUMN("DIGITO_AGENCIA")))
        .set("numero_conta", p.trimmed(TORKA_COLUMN("NUMERO_CONTA")))
        .set("digito_conta_1", digit.mid(0, 1))
        .set("digito_conta_2", digit.mid(1, 1))
        .set("razao_social_empresa", p.text(TORKA_COLUMN("RAZAO_SOCIAL_EMPRESA")));
}

WrittenRecord segmentoA(const Detail& d)
{
    const PaymentItem& it = d.item;
    const QString digit = it.trimmed(TORKA_COLUMN("DIGITO_CONTA_CORRENTE"));
    const bool typedAccount = d.modalidade == QLatin1String("41") || d.modalidade == QLatin1String("43");
    const QString tipoConta = it.trimmed(TORKA_COLUMN("TIPO_CONTA_TITULO_PAGAR"));
    RecordWriter w(SegmentoA);
    detailStart(w, d);
    w.set("codigo_camara", it.trimmed(TORKA_COLUMN("CODIGO_COMPENSACAO")))
        .set("banco_favorecido", it.trimmed(TORKA_COLUMN("CODIGO_BANCO_FORNECEDOR")))
        .set("agencia_favorecido", it.trimmed(TORKA_COLUMN("CODIGO_AGENCIA_FORNECEDOR")))
        .set("digito_agencia_favorecido", it.trimmed(TORKA_COLUMN("DIGITO_AGENCIA_FORNECEDOR")))
        .set("conta_favorecido", it.trimmed(TORKA_COLUMN("CONTA_CORRENTE")))
        .set("digito_conta_favorecido_1", digit.mid(0, 1))
        .set("digito_conta_favorecido_2", digit.mid(1, 1))
        .set("razao_social_favorecido", it.text(TORKA_COLUMN("RAZAO_SOCIAL_FAVORECIDO")))
        .set("seu_numero", d.ownNumber())
        .set("data_pagamento", ddmmyyyy(d.paymentDate))
        .setAmount("valor_pagamento", it.amount(TORKA_COLUMN("VALOR_BRUTO")))
        .set("complemento_tipo_servico", it.trimmed(TORKA_COLUMN("COMP_TIPO_SERVICO")))
        .set("finalidade_ted", it.trimmed(TORKA_COLUMN("FINALIDADE_DOC")))
        .set("tipo_conta", !typedAccount ? QString()
                           : tipoConta == QLatin1String("02") || tipoConta == QLatin1String("12") ? QStringLiteral("PP")
                                                                                                    : QStringLiteral("CC"));
    return w.record();
}

void setPayeeAddress(RecordWriter& w, const PaymentItem& it)
{
    const QString cep = FormataNumero8(it.text(TORKA_COLUMN("CEP_FORNECEDOR")));
    w.set("tipo_inscricao_favorecido", cnab240::personCode(it.text(TORKA_COLUMN("TIPO_PESSOA_FAVORECIDO"))))
        .set("cnpj_favorecido", it.text(TORKA_COLUMN("CNPJ_FAVORECIDO")))
        .set("bairro_fornecedor", it.text(TORKA_COLUMN("BAIRRO_FORNECEDOR")))
        .set("cidade_fornecedor", it.text(TORKA_COLUMN("CIDADE_FORNECEDOR")))
        .set("cep", cep.mid(0, 5))
        .set("complemento_cep", cep.mid(5, 3))
        .set("uf_fornecedor", it.text(TORKA_COLUMN("UF_FORNECEDOR")));
}

void setPayeeValues(RecordWriter& w, const Detail& d)
{
    const PaymentItem& it = d.item;
    const Amounts a = amountsOf(it, d.paymentDate);
    w.set("data_vencimento", ddmmyyyy(it.date(TORKA_COLUMN("DATA_VENCIMENTO_SEM_FORMATO"))))
        .setAmount("valor_documento", it.amount(TORKA_COLUMN("VALOR_BRUTO")))
        .setAmount("valor_abatimento", it.amount(TORKA_COLUMN("ABATIMENTO")))
        .setAmount("valor_desconto", a.discount)
        .setAmount("valor_mora", it.amount(TORKA_COLUMN("VALOR_MORA")));
}

WrittenRecord segmentoB(const Detail& d)
{
    RecordWriter b(SegmentoB);
    detailStart(b, d);
    setPayeeAddress(b, d.item);
    b.set("endereco_fornecedor", d.item.text(TORKA_COLUMN("ENDERECO_FORNECEDOR")));
    setPayeeValues(b, d);
    return b.record();
}

WrittenRecord segmentoJ(const Detail& d)
{
    const PaymentItem& it = d.item;
    const Amounts a = amountsOf(it, d.paymentDate);
    RecordWriter j(SegmentoJ);
    detailStart(j, d);
    j.set("codigo_barras", boletoBarCode(it))
        .set("razao_social_favorecido", it.text(TORKA_COLUMN("RAZAO_SOCIAL_FAVORECIDO")))
        .set("data_vencimento", ddmmyyyy(it.date(TORKA_COLUMN("DATA_VENCIMENTO_ORIGINAL"))))
        .setAmount("valor_nominal", a.nominal)
        .setAmount("valor_desconto", a.discount)
        .setAmount("valor_acrescimo", a.charges)
        .set("data_pagamento", ddmmyyyy(d.paymentDate))
        .setAmount("valor_pagamento", it.amount(TORKA_COLUMN("VALOR_BRUTO")))
        .set("seu_numero", d.ownNumber())
        .set("codigo_moeda", it.trimmed(TORKA_COLUMN("CODIGO_INDICE")));
    return j.record();
}

void setJ52Parties(RecordWriter& w, const PaymentItem& it)
{
    w.set("tipo_inscricao_pagador", cnab240::personCode(it.text(TORKA_COLUMN("TIPO_PESSOA_PAGADOR"))))
        .set("cnpj_pagador", it.text(TORKA_COLUMN("CNPJ_CPF_PAGADOR")))
        .set("nome_pagador", it.text(TORKA_COLUMN("RAZAO_SOCIAL_PAGADOR")))
        .set("tipo_inscricao_favorecido", cnab240::personCode(it.text(TORKA_COLUMN("TIPO_PESSOA_FAVORECIDO"))))
        .set("cnpj_favorecido", it.text(TORKA_COLUMN("CNPJ_FAVORECIDO")))
        .set("nome_favorecido", it.text(TORKA_COLUMN("RAZAO_SOCIAL_FAVORECIDO")));
}

WrittenRecord segmentoJ52(const Detail& d)
{
    const PaymentItem& it = d.item;
    RecordWriter w(SegmentoJ52);
    detailStart(w, d);
    setJ52Parties(w, it);
    w.set("tipo_inscricao_sacador", cnab240::personCode(it.text(TORKA_COLUMN("TIPO_PESSOA_SACADOR"))))
        .set("cnpj_sacador", it.text(TORKA_COLUMN("CNPJ_CPF_SACADOR")))
        .set("nome_sacador", it.text(TORKA_COLUMN("RAZAO_SOCIAL_SACADOR")));
    return w.record();
}

WrittenRecord segmentoO(const Detail& d)
{
    const PaymentItem& it = d.item;
    RecordWriter o(SegmentoO);
    detailStart(o, d);
    o.set("codigo_barras", it.text(TORKA_COLUMN("CODIGO_BARRA_BOLETO")))
        .set("razao_social_favorecido", it.text(TORKA_COLUMN("RAZAO_SOCIAL_FAVORECIDO")))
        .set("data_vencimento", ddmmyyyy(it.date(TORKA_COLUMN("DATA_VENCIMENTO_BOLETO"))))
        .set("data_pagamento", ddmmyyyy(it.date(TORKA_COLUMN("DATA_PAGAMENTO_BOLETO"))))
        .setAmount("valor_pagamento", it.amount(TORKA_COLUMN("VALOR_BRUTO")))
        .set("seu_numero", d.ownNumber())
        .set("nosso_numero", it.text(TORKA_COLUMN("NOSSO_NUMERO")));
    return o.record();
}

WrittenRecord segmentoW(const Detail& d)
{
    const PaymentItem& it = d.item;
    RecordWriter w(SegmentoW);
    detailStart(w, d);
    w.set("codigo_receita_tributo", it.text(TORKA_COLUMN("CODIGO_RECEITA_TRIBUTO")))
        .set("tipo_contribuinte", it.text(TORKA_COLUMN("TIPO_CONTRIBUINTE")))
        .set("id_contribuinte", it.text(TORKA_COLUMN("ID_CONTRIBUINTE")))
        .set("id_fgts", it.text(TORKA_COLUMN("ID_FGTS")))
        .set("numero_lacre_conect_social", it.trimmed(TORKA_COLUMN("NUMERO_LACRE_CONECT_SOCIAL")))
        .set("digito_lacre_conect_social", it.trimmed(TORKA_COLUMN("DIGITO_LACRE_CONECT_SOCIAL")));
    return w.record();
}

void setTaxpayer(RecordWriter& n, const Detail& d)
{
    const PaymentItem& it = d.item;
    n.set("seu_numero", d.ownNumber())
        .set("nome_contribuinte", it.text(TORKA_COLUMN("NOME_CONTRIBUINTE")))
        .set("data_pagamento", ddmmyyyy(d.paymentDate))
        .setAmount("valor_pagamento", it.amount(TORKA_COLUMN("VALOR_BRUTO")))
        .set("codigo_receita_tributo", it.text(TORKA_COLUMN("CODIGO_RECEITA_TRIBUTO")))
        .set("tipo_contribuinte", it.text(TORKA_COLUMN("TIPO_CONTRIBUINTE")))
        .set("id_contribuinte", it.text(TORKA_COLUMN("ID_CONTRIBUINTE")));
}

WrittenRecord segmentoN(const Detail& d)
{
    const PaymentItem& it = d.item;
    const RecordLayout* form = taxForm(d.modalidade.toStdString());
    if (!form)
        throw LayoutError(QStringLiteral("Segmento N: a modalidade %1 não tem forma de tributo").arg(d.modalidade),
                          QStringLiteral("Segmento N"), QStringLiteral("modalidade"));
    const QString exercicio = it.trimmed(TORKA_COLUMN("EXERCICIO"));
    const Currency bruto = it.amount(TORKA_COLUMN("VALOR_BRUTO"));
    const Currency multa = it.amount(TORKA_COLUMN("MULTA"));
    const Currency encargos = it.amount(TORKA_COLUMN("VALOR_MORA")) + it.amount(TORKA_COLUMN("VALOR_OUTRAS_ENTIDADES"));
    RecordWriter n(*form);
    detailStart(n, d);
    setTaxpayer(n, d);
    n.set("modalidade", d.modalidade).setAmount("valor_principal", bruto);
    if (form == &SegmentoN16) {
        n.set("periodo_apuracao", exercicio)
            .set("numero_referencia_tributo", it.trimmed(TORKA_COLUMN("NUMERO_REFERENCIA_TRIBUTO")))
            .setAmount("valor_multa", multa)
            .setAmount("valor_juros", encargos)
            .set("data_vencimento", ddmmyyyy(it.date(TORKA_COLUMN("DATA_VENCIMENTO_SEM_FORMATO"))));
    } else if (form == &SegmentoN17) {
        n.set("competencia", exercicio).setAmount("valor_outras_entidades", it.amount(TORKA_COLUMN("VALOR_OUTRAS_ENTIDADES")));
    } else {
        const Currency receita = it.amount(TORKA_COLUMN("VALOR_RECEITA_BRUTA_ACUMULADA"));
        const auto percent = cnab240::revenuePercent(bruto, receita);
        if (!percent || receita < Currency())
            throw LayoutError(QStringLiteral("o DARF Simples não tem a receita bruta acumulada, sem a qual o "
                                             "percentual não pode ser calculado"),
                              recordName(*form), QStringLiteral("percentual_receita"));
        n.set("periodo_apuracao", exercicio)
            .setAmount("valor_receita_bruta", receita)
            .set("percentual_receita", *percent)
            .setAmount("valor_multa", multa)
            .setAmount("valor_juros", encargos);
    }
    return n.record();
}

namespace {

QByteArray fileHeaderLine(const PaymentRun& run, const Variant& v)
{
    const PaymentItem& parametro = run.parametro();
    RecordWriter h(HeaderArquivo);
    setCompany(h, parametro);
    h.set("codigo_banco", v.bank(run))
        .set("convenio", parametro.text(TORKA_COLUMN("CODIGO_CONVENIO_PAGAMENTO")))
        .set("data_geracao", run.startedAt().date().toString(QStringLiteral("ddMMyyyy")))
        .set("hora_geracao", run.startedAt().time().toString(QStringLiteral("HHmmss")))
        .set("numero_pagamento", run.pagamento().trimmed(TORKA_COLUMN("NUMERO_PAGAMENTO")))
        .set("reservado_banco", run.pagamento().integer(TORKA_COLUMN("REMESSA_PIX")) == 1 ? QStringLiteral("PIX") : QString());
    v.fileHeader(h, run);
    return h.line();
}

// A batch header's fields but the company's address, which cnab240::setBatchAddress
// (or cnab240::writeBatchHeader) adds.
void setBatchHeader(RecordWriter& bh, const PaymentRun& run, const Variant& v, long long numero, const QString& finalidade,
                    const QString& modalidade)
{
    const std::optional<QString> version = v.batchVersion(modalidade, run);
    if (!version)
        throw LayoutError(QStringLiteral("Header de lote: a modalidade %1 não tem versão de leiaute").arg(modalidade),
                          QStringLiteral("Header de lote"), QStringLiteral("versao_lote"));
    setCompany(bh, run.parametro());
    bh.set("codigo_banco", v.bank(run))
        .set("numero_lote", numero)
        .set("finalidade_doc", finalidade)
        .set("modalidade_pagamento", modalidade)
        .set("versao_lote", *version);
    v.batchHeader(bh, run, modalidade);
}

} // namespace

std::optional<QString> refusal(PaymentRun& run, const PaymentItem& item, const Variant& variant)
{
    const QString modality = item.trimmed(TORKA_COLUMN("MODALIDADE_PAGAMENTO"));
    const QString own = item.trimmed(TORKA_COLUMN("TIPO")) + item.trimmed(TORKA_COLUMN("SEQUENCIAL_ITEM_PAGAMENTO"));
    if (modality.isEmpty())
        return std::nullopt;  // the run's own modality message
    // A modality that writes no detail record would be counted in the trailers
    // without anything to pay: refused, as a batch without a layout version is.
    const QString refused =
        QStringLiteral("Pagamento %1: a modalidade de pagamento %2 não é aceita neste arquivo!").arg(own, modality);
    if (!variant.batchVersion(modality, run))
        return refused;
    if (item.blank(TORKA_COLUMN("FINALIDADE_DOC")))
        return QStringLiteral("Pagamento %1: finalidade (serviço) do pagamento não preenchida, o pagamento ficaria "
                              "fora do arquivo!").arg(own);
    if (amountsOf(item, run.paymentDate()).nominal < Currency())
        return QStringLiteral("Pagamento %1: o valor nominal ficaria negativo (encargos acima do valor e do "
                              "desconto)!").arg(own);
    int sequence = 0;
    const Detail d{item, variant.bank(run), 1, modality, run.paymentDate(), &sequence};
    // The file and batch headers take the company's values, the service and the
    // modality alone: rendered once a run for each service and modality.
    const QString finalidade = item.trimmed(TORKA_COLUMN("FINALIDADE_DOC"));
    const std::optional<QString> headerFault = run.checkedOnce(finalidade, modality, [&]() -> std::optional<QString> {
        try {
            fileHeaderLine(run, variant);
            RecordWriter bh(HeaderLote);
            setBatchHeader(bh, run, variant, 1, finalidade, modality);
            cnab240::setBatchAddress(bh, run.parametro());
            bh.line();
        } catch (const LayoutError& e) {
            return e.Message();
        }
        return std::nullopt;
    });
    if (headerFault)
        return QStringLiteral("Pagamento %1: %2").arg(own, *headerFault);
    // The item's records are rendered here once: the file takes them, numbered for their batch.
    try {
        std::vector<WrittenRecord> records = variant.details(d);
        if (records.empty())
            return refused;
        run.keepRecords(item, std::move(records));
    } catch (const LayoutError& e) {
        return QStringLiteral("Pagamento %1: %2").arg(own, e.Message());
    }
    return std::nullopt;
}

void writeFile(PaymentRun& run, const Variant& v)
{
    run.password().SetTotalPagar(cnab240::amountToPay(run.items()).toDouble());
    const std::vector<cnab240::Batch> batches = cnab240::readBatches(run);
    const QString bank = v.bank(run);
    cnab240::Counters counters;
    cnab240::RecordNumbering numbering;
    // A batch past its record counter goes on in further batches, numbered on.
    long long extraBatches = 0;
    for (const cnab240::Batch& batch : batches) {
        if (&batch == &batches.front()) {
            run.writeRecord(fileHeaderLine(run, v));
            counters.control();
        }
        long long batchRecords = 1;
        Currency batchSum;
        const auto open = [&](long long lote) {
            RecordWriter bh(HeaderLote);
            setBatchHeader(bh, run, v, lote, batch.finalidade, batch.modalidade);
            cnab240::writeBatchHeader(run, bh, counters, [&] {
                batchRecords = 1;
                batchSum = Currency();
            });
        };
        // The records the validation rendered (batch 1, numbered from 1), numbered
        // again for their batch and place; an item it did not keep is rendered here.
        std::vector<WrittenRecord> rendered;
        const auto render = [&](const PaymentItem& item, long long lote, int& sequence) -> std::span<const WrittenRecord> {
            return cnab240::keptOrRendered(run, numbering, item, lote, sequence, rendered, [&] {
                return v.details({item, bank, lote, batch.modalidade, run.paymentDate(), &sequence});
            });
        };
        const auto take = [&](const PaymentItem& item, std::span<const WrittenRecord> records) {
            cnab240::writeDetails(run, counters, batchRecords, records);
            batchSum += item.amount(TORKA_COLUMN("VALOR_BRUTO"));
        };
        const auto close = [&](long long lote) {
            RecordWriter t(TrailerLote);
            t.set("codigo_banco", bank)
                .set("numero_lote", lote)
                .set("quantidade_registros", batchRecords + 1)
                .setAmount("valor_total", batchSum);
            run.writeRecord(t);
            counters.control();
            counters.written += batchSum;
        };
        extraBatches += cnab240::writeBatchParts(batch.items, batch.numero + extraBatches, open, render, take, close) - 1;
    }
    cnab240::writeFileTrailer(run, counters, TrailerArquivo, static_cast<long long>(batches.size()) + extraBatches, bank);
}

} // namespace febraban

} // namespace torka::payments
