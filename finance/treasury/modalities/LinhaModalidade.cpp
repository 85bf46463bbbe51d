/*
 * Holds the fixed table that pairs each modality column with its stored name and type, and the
 * value rules built on the modality row. Lookups go both ways over that table, ignoring case, so
 * that rules can use modality names while field maps use stored ones. DefaultsNovaModalidade fills
 * a row from its title and supplier, and CalculaSituacao derives the amounts and flags of the tab
 * from sums passed in. Neither of them reads the database, so the caller must supply current
 * figures.
 */
#include "finance/treasury/modalities/LinhaModalidade.h"

#include <algorithm>

namespace torka::modalidades {

namespace {
using T = TipoColuna;
// The first name is the key used in the row, the second the one in the database. They differ for
// four entries, such as CONTA_CORRENTE_FORNECEDOR, stored as CONTA_CORRENTE. A new column must be
// added here to be found by the lookups, at its place in the insert order.
const std::vector<ColunaModalidade> kColunas = {
    // identity and amount
    {"ID_TITULO_PAGAR_MODALIDADE", "ID_TITULO_PAGAR_MODALIDADE", T::Numero},
    {"SEQUENCIAL_TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR", T::Numero},
    {"VALOR", "VALOR", T::Valor},
    // paying bank and payment form
    {"MODALIDADE_PAGAMENTO", "MODALIDADE_PAGAMENTO", T::Texto},
    {"DESCRICAO_MODALIDADE", "DESCRICAO_MODALIDADE", T::Texto},
    {"CODIGO_BANCO_MODALIDADE", "CODIGO_BANCO_MODALIDADE", T::Numero},
    {"CODIGO_COMPENSACAO", "CODIGO_COMPENSACAO", T::Texto},
    {"FINALIDADE_DOC", "FINALIDADE_DOC", T::Numero},
    {"FINALIDADE_TED", "FINALIDADE_TED", T::Texto},
    {"COMP_TIPO_SERVICO", "COMP_TIPO_SERVICO", T::Texto},
    {"INDICATIVO_FORMA_PAGAMENTO", "INDICATIVO_FORMA_PAGAMENTO", T::Texto},
    {"HORA_CONSULTA_SALDO", "HORA_CONSULTA_SALDO", T::Hora},
    {"TIPO_DOCUMENTO", "TIPO_DOCUMENTO", T::Texto},
    {"CODIGO_INDICE", "CODIGO_INDICE", T::Numero},
    // favoured party and its account
    {"RAZAO_SOCIAL_FAVORECIDO", "RAZAO_SOCIAL_FAVORECIDO", T::Texto},
    {"TIPO_PESSOA_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO", T::Texto},
    {"CNPJ_CPF_FAVORECIDO", "CNPJ_FAVORECIDO", T::Texto},
    {"CODIGO_BANCO_FORNECEDOR", "CODIGO_BANCO_FORNECEDOR", T::Numero},
    {"CODIGO_AGENCIA_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", T::Numero},
    {"DIGITO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", T::Texto},
    {"CONTA_CORRENTE_FORNECEDOR", "CONTA_CORRENTE", T::Numero},
    {"DIGITO_CONTA_FORNECEDOR", "DIGITO_CONTA_CORRENTE", T::Texto},
    {"TIPO_CONTA", "TIPO_CONTA", T::Texto},
    {"CAMPO_LIVRE", "CAMPO_LIVRE", T::Texto},
    {"CODIGO_FILIAL", "CODIGO_FILIAL", T::Texto},
    // boleto and bar code
    {"ID_TIPO_CODBAR", "ID_TIPO_CODBAR", T::Numero},
    {"CODIGO_BARRA_BOLETO", "CODIGO_BARRA_BOLETO", T::Texto},
    {"LINHA_DIGITAVEL_BOLETO", "LINHA_DIGITAVEL_BOLETO", T::Texto},
    {"CODIGO_BANCO", "CODIGO_BANCO", T::Numero},
    {"MOEDA", "MOEDA", T::Texto},
    {"DIGITO_CODIGO_BARRA", "DIGITO_CODIGO_BARRA", T::Numero},
    {"FATOR_VENCIMENTO", "FATOR_VENCIMENTO", T::Numero},
    {"VALOR_DOCUMENTO", "VALOR_DOCUMENTO", T::Valor},
    {"NOSSO_NUMERO", "NOSSO_NUMERO", T::Texto},
    {"CARTEIRA", "CARTEIRA", T::Numero},
    {"INSTRUCAO", "INSTRUCAO", T::Texto},
    {"CODIGO_EMPRESA_LOCAL", "CODIGO_EMPRESA_LOCAL", T::Numero},
    {"DATA_VENCIMENTO_BOLETO", "DATA_VENCIMENTO_BOLETO", T::Data},
    {"DATA_PAGAMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO", T::Data},
    {"CODIGO_RASTREAMENTO", "CODIGO_RASTREAMENTO", T::Texto},
    {"RECONHECIMENTO_DIVIDA", "RECONHECIMENTO_DIVIDA", T::Texto},
    {"CODIGO_MOTIVO_ALEGACAO", "CODIGO_MOTIVO_ALEGACAO", T::Texto},
    {"RAZAO_SOCIAL_PAGADOR", "RAZAO_SOCIAL_PAGADOR", T::Texto},
    {"TIPO_PESSOA_PAGADOR", "TIPO_PESSOA_PAGADOR", T::Texto},
    {"CNPJ_CPF_PAGADOR", "CNPJ_CPF_PAGADOR", T::Texto},
    {"RAZAO_SOCIAL_SACADOR", "RAZAO_SOCIAL_SACADOR", T::Texto},
    {"TIPO_PESSOA_SACADOR", "TIPO_PESSOA_SACADOR", T::Texto},
    {"CNPJ_CPF_SACADOR", "CNPJ_CPF_SACADOR", T::Texto},
    // taxes and collection guides
    {"ID_PARAMETRO_PAGAMENTO_INSS", "ID_PARAMETRO_PAGAMENTO_INSS", T::Numero},
    {"TIPO_CONTRIBUINTE", "TIPO_CONTRIBUINTE", T::Numero},
    {"ID_CONTRIBUINTE", "ID_CONTRIBUINTE", T::Texto},
    {"NOME_CONTRIBUINTE", "NOME_CONTRIBUINTE", T::Texto},
    {"CODIGO_RECEITA_TRIBUTO", "CODIGO_RECEITA_TRIBUTO", T::Texto},
    {"NUMERO_REFERENCIA_TRIBUTO", "NUMERO_REFERENCIA_TRIBUTO", T::Texto},
    {"CODIGO_DIVIDA_ATIVA", "CODIGO_DIVIDA_ATIVA", T::Texto},
    {"INSCRICAO_ESTADUAL", "INSCRICAO_ESTADUAL_TRIBUTO", T::Texto},
    {"NUMERO_PARCELA_NOTIFICACAO", "NUMERO_PARCELA_NOTIFICACAO", T::Texto},
    {"EXERCICIO", "EXERCICIO", T::Texto},
    {"RENAVAM", "RENAVAM", T::Texto},
    {"NOVO_RENAVAM", "NOVO_RENAVAM", T::Texto},
    {"PLACA", "PLACA", T::Texto},
    {"UNIDADE_FEDERATIVA", "UNIDADE_FEDERATIVA", T::Texto},
    {"CODIGO_MUNICIPIO", "CODIGO_MUNICIPIO", T::Texto},
    {"VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_RECEITA_BRUTA_ACUMULADA", T::Valor},
    {"VALOR_HONORARIO", "VALOR_HONORARIO", T::Valor},
    {"VALOR_OUTRAS_ENTIDADES", "VALOR_OUTRAS_ENTIDADES", T::Valor},
    {"PAGAMENTO_FGTS", "PAGAMENTO_FGTS", T::Numero},
    {"ID_FGTS", "ID_FGTS", T::Texto},
    {"NUMERO_LACRE_CONECT_SOCIAL", "NUMERO_LACRE_CONECT_SOCIAL", T::Texto},
    {"DIGITO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL", T::Texto},
    // PIX
    {"TIPO_CHAVE", "TIPO_CHAVE", T::Texto},
    {"CHAVE_PIX", "CHAVE_PIX", T::Texto},
    {"PIX_QRCODE", "PIX_QRCODE", T::Texto},
};
} // namespace

const std::vector<ColunaModalidade>& ColunasModalidade() { return kColunas; }

const ColunaModalidade* Coluna(const QString& nome)
{
    const QString n = nome.toUpper();
    auto it = std::find_if(kColunas.begin(), kColunas.end(), [&](const ColunaModalidade& c) { return n == QLatin1String(c.nome); });
    // The pointer refers to an element of the constant table, so the caller does not own it and it
    // stays valid while the program runs. An unknown name gives nullptr, which callers must test.
    return it == kColunas.end() ? nullptr : &*it;
}

QString ColunaArmazenada(const QString& nome)
{
    const ColunaModalidade* c = Coluna(nome);
    // An unknown name gives an empty string, unlike NomeDaColuna, which hands its argument back.
    return c ? QString::fromLatin1(c->armazenada) : QString();
}

QString NomeDaColuna(const QString& colunaArmazenada)
{
    const QString n = colunaArmazenada.toUpper();
    for (const ColunaModalidade& c : kColunas)
        if (n == QLatin1String(c.armazenada))
            return QString::fromLatin1(c.nome);
    // A name not found among the stored ones comes back in upper case, not empty. CNPJ_FAVORECIDO
    // becomes CNPJ_CPF_FAVORECIDO, while an unknown name passes through and would be used as a row
    // key as it stands.
    return n;
}

bool ModalidadePix(const QString& modalidade) { return modalidade == codigo::PixChave || modalidade == codigo::PixQrCode; }

// Reads a column as a number without failing: an absent or Null value, or a text that does not
// parse, gives 0. A caller that must tell zero from missing has to ask Vazio as well.
double LinhaModalidade::Numero(const QString& nome) const
{
    const Variant v = Valor(nome);
    if (v.isNull())
        return 0;
    if (v.isNumeric())
        return v.AsFloat();
    bool ok = false;
    // The conversion follows the C locale whatever the system's language, so "12.5" gives 12.5 but
    // "12,5" does not parse and gives 0.
    const double d = v.AsString().trimmed().toDouble(&ok);
    return ok ? d : 0;
}

// Overwrites only the columns named below; others already in the row keep their values, so a new
// row should arrive empty.
void DefaultsNovaModalidade(LinhaModalidade& linha, const OrigemNovaModalidade& origem)
{
    linha.Define(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), Variant(origem.id));
    linha.Define(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), Variant(origem.sequencialTitulo));
    linha.Define(QStringLiteral("MODALIDADE_PAGAMENTO"), Variant(codigo::CreditoConta));
    linha.Define(QStringLiteral("DESCRICAO_MODALIDADE"), Variant(QStringLiteral("Crédito Conta Corrente")));
    linha.Define(QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA"), Variant(0.0));
    linha.Define(QStringLiteral("PAGAMENTO_FGTS"), Variant(0));
    linha.Define(QStringLiteral("VALOR_OUTRAS_ENTIDADES"), Variant(0.0));
    linha.Define(QStringLiteral("CODIGO_INDICE"), Variant(1));
    // The inner difference is what is assigned but not yet settled. With an updated value of 1000,
    // a total of 600 and 200 settled, 400 is still open and the new row gets 1000 - 400 = 600.
    linha.Define(QStringLiteral("VALOR"), Variant(origem.valorAtualizado - (origem.valorTotal - origem.valorBaixado)));
    linha.Define(QStringLiteral("TIPO_CONTA"),
                 Variant(origem.tipoContaFornecedor.trimmed() == QLatin1String("2") ? QStringLiteral("2") : QStringLiteral("1")));
}

SituacaoModalidades CalculaSituacao(double liquido, double pagoForaModalidade, bool haLinhas, double lancado,
                                    double rejeitado, bool baixado)
{
    SituacaoModalidades s;
    const double disponivel = liquido - pagoForaModalidade;
    // Rejected amounts become assignable again. With a net of 1000, 200 paid outside, 500 launched
    // and 100 rejected, 800 - (500 - 100) leaves 400. Without rows the two sums are ignored.
    s.aAtribuir = haLinhas ? disponivel - (lancado - rejeitado) : disponivel;
    // Strictly above zero: a fully assigned title does not allow another row.
    s.adicionaHabilitado = s.aAtribuir > 0;
    // A settled title leaves here with the amount and the flag above already computed, but with
    // valorCarteiraMuda false, so its wallet value is kept.
    if (baixado)
        return s;
    // Without rows the wallet value changes even when nothing is available, and then shows 0.
    if (!haLinhas) {
        s.valorCarteiraMuda = true;
        s.valorCarteira = std::max(disponivel, 0.0);
    } else if (disponivel > 0) {
        // With rows it changes only while something is available. If 300 is available and 500
        // launched, aAtribuir stays at -200 but the wallet value shown is cut to 0.
        s.valorCarteiraMuda = true;
        s.valorCarteira = std::max(s.aAtribuir, 0.0);
    }
    return s;
}

} // namespace torka::modalidades
