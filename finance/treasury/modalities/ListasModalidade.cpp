#include "finance/treasury/modalities/ListasModalidade.h"

#include "core/pix/ChavePix.h"

namespace torka::modalidades {

namespace {
// The GPS payment codes of the social-security guide, by the identifier the payer
// gives: 1 DEBCAD, 2 reference, 3 CNPJ, 6 CEI, 7 NIT/PIS/PASEP, 8 NB, 9 title number.
const std::vector<CodigoGps> kCodigosGps = {
    {"1007", "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {"1104", "Contribuinte Individual - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {"1120", "Contribuinte Individual - Recolhimento Mensal com dedução de 45% (Lei 9.876/99) - NIT/PIS/PASEP", "7"},
    {"1147", "Contribuinte Individual - Recolhimento Trimestral com dedução de 45% (Lei 9.876/99) - NIT/PIS/PASEP", "7"},
    {"1201", "Contribuinte Individual - Recolhimento Mensal - DEBCAD (Preenchimento exclusivo pelo INSS)", "1"},
    {"1406", "Facultativo - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {"1457", "Facultativo - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {"1503", "Segurado Especial - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {"1554", "Segurado Especial - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {"1600", "Empregado Doméstico - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {"1651", "Empregado Doméstico - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {"1708", "Reclamatória Trabalhista - NIT/PIS/PASEP", "7"},
    {"2003", "Simples - CNPJ", "3"},
    {"2011", "Simples - Reclamatória Trabalhista - CNPJ", "3"},
    {"2020", "Simples - Recolhimento exclusivo para Outras Entidades - CNPJ", "3"},
    {"2100", "Empresas em Geral CNPJ", "3"},
    {"2119", "Empresas em Geral - Recolhimento exclusivo para Outras Entidades (SESC, SESI, SENAI etc.) - CNPJ", "3"},
    {"2208", "Empresas em Geral CEI", "6"},
    {"2216", "Empresas em Geral - Recolhimento exclusivo para Outras Entidades (SESC, SESI, SENAI etc.) - CEI", "6"},
    {"2305", "Entidades Filantrópicas com Isenção Total ou Parcial - CNPJ", "3"},
    {"2321", "Entidades Filantrópicas com Isenção Total ou Parcial - CEI", "6"},
    {"2402", "Órgãos do Poder Público - CNPJ", "3"},
    {"2429", "Órgãos do Poder Público - CEI", "6"},
    {"2437", "Órgãos do Poder Público - Recolhimento sobre Aquisição de Produção Rural do Produtor Rural Pessoa Física - CNPJ", "3"},
    {"2445", "Órgãos do Poder Público - Recolhimento sobre Contratação de Transportador Rodoviário Autônomo - CNPJ", "3"},
    {"2500", "Recolhimento sobre Receita Bruta de Espetáculos Desportivos e Contratos de Patrocínio - CNPJ", "3"},
    {"2607", "Recolhimento sobre Comercialização de Produção Rural - CNPJ", "3"},
    {"2615", "Recolhimento sobre Comercialização de Produção Rural - Exclusivo para o SENAR - CNPJ", "3"},
    {"2631", "Contribuição Retida sobre Nota Fiscal/Fatura da Empresa Prestadora de Serviço - CNPJ", "3"},
    {"2640", "Contribuição Retida sobre Nota Fiscal/Fatura da Prestadora de Serviço - Uso exclusivo do Órgão do Poder Público - CNPJ", "3"},
    {"2682", "Contribuição Retida sobre Nota Fiscal/Fatura da Prestadora de Serviço - CEI", "6"},
    {"2704", "Recolhimento sobre Comercialização de Produção Rural - CEI", "6"},
    {"2712", "Recolhimento sobre Comercialização de Produção Rural - Exclusivo para o SENAR - CEI", "6"},
    {"2801", "Reclamatória Trabalhista - CEI", "6"},
    {"2810", "Reclamatória Trabalhista - Recolhimento exclusivo para Outras Entidades - CEI", "6"},
    {"2909", "Reclamatória Trabalhista - CNPJ", "3"},
    {"2917", "Reclamatória Trabalhista - Recolhimento exclusivo para Outras Entidades - CNPJ", "3"},
    {"3000", "Arrecadação por Acréscimo Legal (ACAL) - CNPJ", "3"},
    {"3107", "Arrecadação por Acréscimo Legal (ACAL) - CEI", "6"},
    {"3204", "Arrecadação por Acréscimo Legal (ACAL) - DEBCAD (Preenchimento exclusivo pelo INSS)", "1"},
    {"4006", "Pagamento de Débito - DEBCAD (Preenchimento exclusivo pelo INSS)", "1"},
    {"4103", "Pagamento de Débito - CNPJ", "3"},
    {"4200", "Pagamento de Débito Administrativo Número do Título de Cobrança (Preenchimento exclusivo pelo INSS)", "9"},
    {"4308", "Pagamento de Parcelamento Administrativo Número do Título de Cobrança (Preenchimento exclusivo pelo INSS)", "9"},
    {"4316", "Pagamento de Parcelamento Administrativo - CNPJ", "3"},
    {"5037", "Contribuição Previdenciária sobre Receita Bruta - Indústria - CNPJ", "3"},
    {"5045", "Contribuição Previdenciária sobre Receita Bruta - Tecnologia da Informação - CNPJ", "3"},
    {"5053", "Contribuição Previdenciária sobre Receita Bruta - Hotéis - CNPJ", "3"},
    {"5061", "Contribuição Previdenciária sobre Receita Bruta - Call Center - CNPJ", "3"},
    {"5088", "Contribuição Previdenciária sobre Receita Bruta - Transporte Coletivo - CNPJ", "3"},
    {"5096", "Contribuição Previdenciária sobre Receita Bruta - Construção Civil - CNPJ", "3"},
    {"5100", "Contribuição Previdenciária sobre Receita Bruta - Comércio Varejista - CNPJ", "3"},
    {"5118", "Contribuição Previdenciária sobre Receita Bruta - Demais Atividades - CNPJ", "3"},
    {"5126", "Contribuição Previdenciária sobre Receita Bruta - Recolhimento exclusivo para Outras Entidades - CNPJ", "3"},
    {"5134", "Contribuição Previdenciária sobre Receita Bruta - Reclamatória Trabalhista - CNPJ", "3"},
    {"6009", "Pagamento de Dívida Ativa Débito - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"6106", "Pagamento de Dívida Ativa Parcelamento - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"6203", "Pagamento de Dívida Ativa Cobrança Amigável - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"6300", "Pagamento de Dívida Ativa Ajuizada - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"6408", "Depósito Recursal de Dívida Ativa - CNPJ", "3"},
    {"6432", "Depósito Recursal de Dívida Ativa - CEI", "6"},
    {"6440", "Depósito Recursal de Dívida Ativa - DEBCAD (Preenchimento exclusivo pelo INSS)", "1"},
    {"6459", "Depósito Recursal de Dívida Ativa - NB (Preenchimento exclusivo pelo INSS)", "8"},
    {"6467", "Depósito Recursal de Dívida Ativa - NIT/PIS/PASEP", "7"},
    {"8001", "Financiamento de Dívida Ativa - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"8109", "Parcelamento de Débito Ajuizado - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"8133", "Parcelamento de Débito Ajuizado - Órgão do Poder Público Estadual - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"8141", "Parcelamento de Débito Ajuizado - Órgão do Poder Público Municipal - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"8150", "Parcelamento de Débito Ajuizado - Clubes de Futebol - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"8168", "Parcelamento de Débito Ajuizado - Lei 9.639/98 - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"8176", "Parcelamento de Débito Ajuizado - REFIS - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"8206", "Parcelamento de Débito Ajuizado - Empresas em Geral - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"8257", "Parcelamento de Débito Ajuizado - Lei 11.196/05 - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"9008", "Devolução de Benefício NB (Preenchimento exclusivo pelo INSS)", "8"},
    {"9016", "Devolução de Benefício Pago Indevidamente NB (Preenchimento exclusivo pelo INSS)", "8"},
};

const std::vector<FilialCitibank> kFiliaisCitibank = {
    {"001", "SÃO PAULO"}, {"003", "RIO DE JANEIRO"}, {"004", "CAMPINAS"},       {"006", "RECIFE"},
    {"007", "SALVADOR"},  {"008", "BRASILIA"},       {"009", "BELO HORIZONTE"}, {"010", "CURITUBA"},
    {"011", "PORTO ALEGRE"}, {"016", "RIBEIRÃO PRETO"}, {"021", "CAMPO GRANDE"},
};
} // namespace

const std::vector<CodigoGps>& CodigosGps() { return kCodigosGps; }

const CodigoGps* CodigoGpsPor(const QString& codigo)
{
    for (const CodigoGps& c : kCodigosGps)
        if (codigo.trimmed() == QLatin1String(c.codigo))
            return &c;
    return nullptr;
}

const std::vector<FilialCitibank>& FiliaisCitibank() { return kFiliaisCitibank; }

QString NomeFilialCitibank(const QString& codigo)
{
    for (const FilialCitibank& f : kFiliaisCitibank)
        if (codigo.trimmed() == QLatin1String(f.codigo))
            return QString::fromUtf8(f.filial);
    return QString();
}

OpcoesGrupo TiposContribuinte(bool cnpjUm)
{
    return {{QStringLiteral("CNPJ"), QStringLiteral("CPF"), QStringLiteral("NIT / PIS / PASEP"), QStringLiteral("CEI"),
             QStringLiteral("NB"), QStringLiteral("Nº do Título"), QStringLiteral("DEBCAD"), QStringLiteral("REFERÊNCIA")},
            {cnpjUm ? QStringLiteral("1") : QStringLiteral("2"), cnpjUm ? QStringLiteral("2") : QStringLiteral("1"),
             QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
             QStringLiteral("9")}};
}

OpcoesGrupo ParcelasIpva(bool comDpvat)
{
    OpcoesGrupo g{{QStringLiteral("Parcela Única com Desconto"), QStringLiteral("Parcela Única sem Desconto")},
                  {QStringLiteral("1"), QStringLiteral("2")}};
    for (int i = 1; i <= 6; ++i) {
        g.itens << QStringLiteral("Parcela Nº %1").arg(i);
        g.valores << QString::number(i + 2);
    }
    if (comDpvat) {
        g.itens << QStringLiteral("Pagamento de DPVAT");
        g.valores << QStringLiteral("0");
    }
    return g;
}

OpcoesGrupo TiposContaPix()
{
    return {{QStringLiteral("Conta Corrente"), QStringLiteral("Conta Pagamento"), QStringLiteral("Conta Poupança")},
            {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}};
}

OpcoesGrupo TiposChavePix(bool comDadosBancarios)
{
    OpcoesGrupo g{{QStringLiteral("Telefone"), QStringLiteral("E-mail"), QStringLiteral("CPF/CNPJ"), QStringLiteral("Chave Aleatória")},
                  {tipo_chave::Telefone, tipo_chave::Email, tipo_chave::CpfCnpj, tipo_chave::Aleatoria}};
    if (comDadosBancarios) {
        g.itens << QStringLiteral("Dados Bancários");
        g.valores << QStringLiteral("05");
    }
    return g;
}

OpcoesGrupo TiposLayoutCodBar()
{
    return {{QStringLiteral("Código de Barra"), QStringLiteral("Linha Digitável")}, {QStringLiteral("0"), QStringLiteral("1")}};
}

namespace {
QString LiteralLista(const char* texto)
{
    return QLatin1Char('\'') + QString::fromUtf8(texto).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}
} // namespace

QString SqlTipoDocUnb()
{
    QStringList linhas;
    for (const CodigoGps& c : CodigosGps())
        linhas << QStringLiteral("SELECT %1 \"Código\", %2 \"Descrição\", %3 \"Tipo documento\" FROM DUAL")
                      .arg(LiteralLista(c.codigo), LiteralLista(c.descricao), LiteralLista(c.tipoDocumento));
    return QStringLiteral("SELECT * FROM (") + linhas.join(QStringLiteral(" UNION ALL ")) +
           QStringLiteral(") ORDER BY 1");
}

QString SqlFilialCitiBank()
{
    QStringList linhas;
    for (const FilialCitibank& f : FiliaisCitibank())
        linhas << QStringLiteral("SELECT %1 \"Código\", %2 \"Filial\" FROM DUAL").arg(LiteralLista(f.codigo), LiteralLista(f.filial));
    return linhas.join(QStringLiteral(" UNION ALL "));
}

} // namespace torka::modalidades
