#include "finance/treasury/modalities/SeletoresModalidade.h"

namespace torka::modalidades {

namespace {
using EscritasSel = std::vector<EscritaArranjo>;

EscritaArranjo SempreSel(const char* coluna, const Variant& valor = Variant())
{
    return {QLatin1String(coluna), valor, false, false};
}
EscritaArranjo AoInserirSel(const char* coluna, const Variant& valor = Variant())
{
    return {QLatin1String(coluna), valor, true, false};
}
EscritasSel JuntaSel(std::initializer_list<EscritasSel> partes)
{
    EscritasSel r;
    for (const EscritasSel& p : partes)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}
QString TextoSeletor(const char* s) { return QString::fromUtf8(s); }

const EscritasSel kContribuinteSel = {SempreSel("TIPO_CONTRIBUINTE"), SempreSel("ID_CONTRIBUINTE")};
const EscritasSel kContaSel = {SempreSel("CODIGO_AGENCIA_FORNECEDOR"), SempreSel("DIGITO_AGENCIA_FORNECEDOR"),
                         SempreSel("CONTA_CORRENTE_FORNECEDOR"), SempreSel("DIGITO_CONTA_FORNECEDOR")};
const EscritasSel kBancoContaSel = {SempreSel("CODIGO_BANCO_FORNECEDOR"), SempreSel("BANCO_CREDITO"), SempreSel("CODIGO_AGENCIA_FORNECEDOR"),
                              SempreSel("DIGITO_AGENCIA_FORNECEDOR"), SempreSel("CONTA_CORRENTE_FORNECEDOR"),
                              SempreSel("DIGITO_CONTA_FORNECEDOR")};
const EscritasSel kInssSel = {SempreSel("CODIGO_PARAMETRO_PAG_INSS"), SempreSel("ID_PARAMETRO_PAGAMENTO_INSS")};
const EscritasSel kFavorecidoSel = {SempreSel("RAZAO_SOCIAL_FAVORECIDO"), SempreSel("TIPO_PESSOA_FAVORECIDO")};
const EscritasSel kPixChaveSel = JuntaSel({kBancoContaSel, {SempreSel("PIX_QRCODE")}});
const EscritasSel kPixQrSel = JuntaSel({kBancoContaSel, {SempreSel("TIPO_CHAVE"), SempreSel("CHAVE_PIX")}});
const EscritasSel kFilialSel = {SempreSel("CODIGO_FILIAL")};
EscritasSel FinalidadeSel(const char* v, bool soInsercao) { return {{QStringLiteral("FINALIDADE_DOC"), TextoSeletor(v), soInsercao, false}}; }

std::vector<SeletorModalidade> MontaSel()
{
    std::vector<SeletorModalidade> s;

    s.push_back({"dbFormaLancamento", 1, -1,
                 JuntaSel({kInssSel, {AoInserirSel("TIPO_PESSOA_FAVORECIDO", TextoSeletor("F")), AoInserirSel("FINALIDADE_DOC", TextoSeletor("20"))}}),
                 {{"Crédito em Conta Corrente", "01", JuntaSel({{SempreSel("CODIGO_BANCO_FORNECEDOR", 1)}, kContribuinteSel})},
                  {"Crédito Administrativo", "02",
                   JuntaSel({{SempreSel("CONTA_CORRENTE_FORNECEDOR"), SempreSel("DIGITO_CONTA_FORNECEDOR")}, kContribuinteSel})},
                  {"DOC/TED - Documento de Crédito", "03", kContribuinteSel},
                  {"Cartão Salário", "04", JuntaSel({FinalidadeSel("30", false), kContribuinteSel})},
                  {"Crédito em Conta Poupança", "05", FinalidadeSel("20", true)},
                  {"OP à disposição", "10", kBancoContaSel},
                  {"Liquidação de Títulos do próprio Banco", "30", FinalidadeSel("98", true)},
                  {"Pagamento de Títulos de outros Bancos", "31", FinalidadeSel("98", true)},
                  {"Pagamento de Contas e Tributos com Código de Barras", "11", FinalidadeSel("98", true)},
                  {"Tributo - DARF Normal", "16", FinalidadeSel("98", true)},
                  {"Tributo - GPS (Guia da Previdência Social)", "17", FinalidadeSel("98", true)},
                  {"Tributo - DARF Simples", "18",
                   JuntaSel({FinalidadeSel("98", true),
                          {AoInserirSel("CODIGO_RECEITA_TRIBUTO", TextoSeletor("6106")), AoInserirSel("VALOR_RECEITA_BRUTA_ACUMULADA", 0)}})},
                  {"Tributo - DARJ", "21", FinalidadeSel("98", true)},
                  {"Tributo - GARE-SP ICMS", "22", FinalidadeSel("98", true)},
                  {"Tributo - GARE-SP DR", "23", FinalidadeSel("98", true)},
                  {"Tributo - GARE-SP ITCMD", "24", FinalidadeSel("98", true)}}});

    const EscritasSel semFavorecido = kFavorecidoSel;
    s.push_back({"dbFormaLancamentoReal", 356, -1,
                 JuntaSel({kInssSel, {AoInserirSel("TIPO_PESSOA_FAVORECIDO", TextoSeletor("F")), AoInserirSel("TIPO_CONTRIBUINTE", 2),
                                AoInserirSel("FINALIDADE_DOC", TextoSeletor("20"))}}),
                 {{"Crédito em Conta Corrente", "01", JuntaSel({{SempreSel("CODIGO_BANCO_FORNECEDOR", 356)}, kContribuinteSel})},
                  {"Cheque Pagamento / Administrativo", "02",
                   JuntaSel({{SempreSel("CONTA_CORRENTE_FORNECEDOR"), SempreSel("DIGITO_CONTA_FORNECEDOR")}, kContribuinteSel})},
                  {"DOC / TED", "03", kContribuinteSel},
                  {"Recibo (OP à Disposição)", "10",
                   JuntaSel({{SempreSel("CODIGO_BANCO_FORNECEDOR", 356), SempreSel("CONTA_CORRENTE_FORNECEDOR"),
                           SempreSel("DIGITO_CONTA_FORNECEDOR")},
                          kContribuinteSel})},
                  {"Pagamento de Contas e Tributos com Código de Barras", "11", {}},  // by PAGAMENTO_FGTS below
                  {"Tributo - DARF Normal", "16", JuntaSel({FinalidadeSel("22", true), semFavorecido})},
                  {"Tributo - GPS (Guia da Previdência Social)", "17", JuntaSel({FinalidadeSel("22", true), semFavorecido})},
                  {"Tributo - DARF Simples", "18",
                   JuntaSel({FinalidadeSel("22", true),
                          {AoInserirSel("CODIGO_RECEITA_TRIBUTO", TextoSeletor("6106")), AoInserirSel("VALOR_RECEITA_BRUTA_ACUMULADA", 0)},
                          semFavorecido})},
                  {"Pagamento com Autenticação", "20", semFavorecido},
                  {"Tributo - GARE SP ICMS", "22", JuntaSel({FinalidadeSel("22", true), semFavorecido})},
                  {"Tributo - GARE SP DR", "23", JuntaSel({FinalidadeSel("22", true), semFavorecido})},
                  {"Tributo - GARE SP ITCMD", "24", JuntaSel({FinalidadeSel("22", true), semFavorecido})},
                  {"Tributo - IPVA SP", "25", JuntaSel({FinalidadeSel("22", true), semFavorecido})},
                  {"Tributo - Licenciamento SP", "26", JuntaSel({FinalidadeSel("22", false), semFavorecido})},
                  {"Tributo - DPVAT SP", "27",
                   JuntaSel({FinalidadeSel("22", false), {SempreSel("NUMERO_PARCELA_NOTIFICACAO", TextoSeletor("5"))}, semFavorecido})},
                  {"Liquidação de Títulos do Próprio Banco", "30", FinalidadeSel("98", false)},
                  {"Pagamento de Títulos de Outros Bancos", "31", JuntaSel({FinalidadeSel("98", false), kContribuinteSel})},
                  {"TED - Outra Titularidade", "41", kContribuinteSel},
                  {"TED - Mesma Titularidade", "43", kContribuinteSel}}});

    const EscritasSel tributoUnb = {SempreSel("TIPO_CONTRIBUINTE", TextoSeletor("1")), SempreSel("FINALIDADE_DOC", TextoSeletor("6"))};
    s.push_back({"dbFormaLancamentoUnb", 409, -1,
                 JuntaSel({kInssSel, {AoInserirSel("TIPO_PESSOA_FAVORECIDO", TextoSeletor("F")), AoInserirSel("CODIGO_COMPENSACAO", TextoSeletor("5"))}}),
                 {{"Crédito em Conta Corrente de Outros Bancos (DOC / TED)", "01", JuntaSel({kContribuinteSel, FinalidadeSel("2", true)})},
                  {"Crédito em Conta Corrente do Unibanco", "02",
                   JuntaSel({kContribuinteSel, FinalidadeSel("2", true),
                          {AoInserirSel("CODIGO_COMPENSACAO", TextoSeletor("5")), SempreSel("CODIGO_BANCO_FORNECEDOR", 409)}})},
                  {"OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial", "03",
                   JuntaSel({kContribuinteSel, {SempreSel("FINALIDADE_DOC"), SempreSel("CODIGO_BANCO_FORNECEDOR", 409)}})},
                  {"Ordem Pagamento/Cheque Administrativo", "04",
                   JuntaSel({kContribuinteSel, {SempreSel("CODIGO_BANCO_FORNECEDOR", 409)}, FinalidadeSel("7", true)})},
                  {"Liquidação de Títulos do Próprio Banco", "30", kContribuinteSel},
                  {"Pagamento de Títulos de Outros Bancos", "31", JuntaSel({kContribuinteSel, FinalidadeSel("9", false)})},
                  {"Tributo - DARF Simples", "05", JuntaSel({tributoUnb, {AoInserirSel("CODIGO_RECEITA_TRIBUTO", TextoSeletor("6106"))}})},
                  {"Tributo - DARF Normal", "06", tributoUnb},
                  {"Tributo - GPS (Guia da Previdência Social)", "07", tributoUnb}}});

    s.push_back({"dbFormaLancamentoItau", 341, -1,
                 {AoInserirSel("TIPO_PESSOA_FAVORECIDO", TextoSeletor("F")), AoInserirSel("TIPO_CONTRIBUINTE", 2), AoInserirSel("FINALIDADE_DOC", TextoSeletor("20"))},
                 {{"CRÉDITO EM CONTA CORRENTE NO ITAÚ", "01", {}},
                  {"CHEQUE PAGAMENTO/ADMINISTRATIVO", "02", kContaSel},
                  {"DOC \"C\"", "03", {}},
                  {"CRÉDITO EM CONTA POUPANÇA NO ITAÚ", "05", {}},
                  {"CRÉDITO EM CONTA CORRENTE DE MESMA TITULARIDADE", "06", {}},
                  {"DOC \"D\"", "07", {}},
                  {"ORDEM DE PAGAMENTO À DISPOSIÇÃO", "10", kContaSel},
                  {"PAGAMENTO DE CONCESSIONÁRIAS", "13", {}},
                  {"DARF NORMAL", "16", {}},
                  {"GPS - GUIA DA PREVIDÊNCIA SOCIAL", "17", {}},
                  {"DARF SIMPLES", "18", {}},
                  {"IPTU", "19", {}},
                  {"GARE - SP ICMS", "22", {}},
                  {"IPVA", "25", {}},
                  {"DPVAT", "27", {}},
                  {"GR-PR - COM CÓDIGO DE BARRAS", "28", {}},
                  {"PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", "30", {}},
                  {"PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS", "31", {}},
                  {"TED - OUTRO TITULAR", "41", {}},
                  {"TED - MESMO TITULAR", "43", {}},
                  {"CARTÃO SALÁRIO", "60", {}},
                  {"PIX TRANSFERÊNCIA", "45", JuntaSel({kPixChaveSel, FinalidadeSel("20", false)}), ChaveDoFornecedor | PaginaPix},
                  {"PIX QR-CODE", "47", JuntaSel({kPixQrSel, FinalidadeSel("20", false)}), PaginaPix}}});

    const unsigned aviso = AvisoObservacao;
    s.push_back({"dbFormaLancamentoSantander", 33, -1, JuntaSel({kInssSel, {AoInserirSel("FINALIDADE_DOC", TextoSeletor("20"))}}),
                 {{"Crédito em Conta Corrente", "01", {SempreSel("CODIGO_COMPENSACAO", TextoSeletor("000"))}, ConfereBancoSantander},
                  {"Transferências para outros bancos (DOC, TED CIP e TED STR)", "03", {SempreSel("CODIGO_COMPENSACAO", TextoSeletor("700"))}, RestauraBancoSantander},
                  {"Crédito em Conta Poupança", "05", {}, RestauraBancoSantander},
                  {"Ordem de Pagamento/Recibo", "10", kContaSel, RestauraBancoSantander},
                  {"Pagamento de Contas e Tributos com Código de Barras", "11", {}, RestauraBancoSantander | aviso},
                  {"Tributo - DARF Normal", "16", {}, RestauraBancoSantander | aviso},
                  {"Tributo - GPS (Guia da Previdência Social)", "17", {}, RestauraBancoSantander | aviso},
                  {"Tributo - DARF Simples", "18", {}, RestauraBancoSantander | aviso},
                  {"Caixa \"Autenticação\"", "20", {}, RestauraBancoSantander},
                  {"Tributo - GARE SP ICMS", "22", {}, RestauraBancoSantander | aviso},
                  {"Tributo - GARE SP DR", "23", {}, RestauraBancoSantander | aviso},
                  {"Tributo - GARE SP ITCMD", "24", {}, RestauraBancoSantander | aviso},
                  {"Tributo - IPVA SP, RS e MG", "25", {}, RestauraBancoSantander | aviso},
                  {"Tributo - LICENCIAMENTO SP, RS e MG", "26", {}, RestauraBancoSantander | aviso},
                  {"Tributo - DPVAT SP, RS e MG", "27", {}, RestauraBancoSantander | aviso},
                  {"Liquidação de Títulos do Próprio Banco", "30", {}, RestauraBancoSantander | aviso},
                  {"Liquidação de Títulos outros Bancos", "31", {}, RestauraBancoSantander | aviso},
                  {"Ordem de Crédito por Teleprocessamento - OCT", "35", {}, RestauraBancoSantander | aviso}}});

    // The stored descriptions of the sorted Bradesco CNAB 240 list end with a tab.
    s.push_back({"DBCBFormaLancamentoBradesco", 237, 1,
                 {AoInserirSel("TIPO_PESSOA_FAVORECIDO", TextoSeletor("F")), AoInserirSel("TIPO_CONTRIBUINTE", 2), AoInserirSel("FINALIDADE_DOC", TextoSeletor("01"))},
                 {{"Cadastro de favorecidos\t", "99", {}},
                  {"Cartão Salário\t", "04", {}},
                  {"Cheque Pagamento / Administrativo\t", "02", kContaSel},
                  {"Crédito em Conta Corrente\t", "01", {}},
                  {"Crédito em Conta Poupança\t", "05", {}},
                  {"Débito em Conta Corrente\t", "50", {}},
                  {"Depósito Judicial em Conta Corrente\t", "71", {}},
                  {"Depósito Judicial em Poupança\t", "72", {}},
                  {"DOC/TED\t", "03", {}},
                  {"Extrato de Conta Corrente\t", "40", {}},
                  {"Extrato de Conta Investimento\t", "73", {}},
                  {"Extrato para Gestão de Caixa\t", "70", {}},
                  {"Liquidação de Títulos do Próprio Banco\t", "30", {}},
                  {"OP à Disposição\t", "10", {}},
                  {"Pagamento com Autenticação\t", "20", {}},
                  {"Pagamento de Contas e Tributos com Código de Barras\t", "11", {}},
                  {"Pagamento de Títulos de Outros Bancos\t", "31", {}},
                  {"Pix QR-CODE", "47", kPixQrSel, PaginaPix},
                  {"Pix Transferência", "45", kPixChaveSel, ChaveDoFornecedor | PaginaPix},
                  {"TED - Mesma Titularidade\t", "43", {}},
                  {"TED - Outra Titularidade\t", "41", {}},
                  {"TED para Transferência de Conta Investimento\t", "44", {}},
                  {"Tributo - DARF Normal\t", "16", {}},
                  {"Tributo - DARF Simples\t", "18", {}},
                  {"Tributo - DARJ\t", "21", {}},
                  {"Tributo - DPVAT\t", "27", {}},
                  {"Tributo - GARE-SP DR\t", "23", {}},
                  {"Tributo - GARE-SP ICMS\t", "22", {}},
                  {"Tributo - GARE-SP ITCMD\t", "24", {}},
                  {"Tributo - GPS (Guia da Previdência Social)\t", "17", {}},
                  {"Tributo - IPTU - Prefeituras\t", "19", {}},
                  {"Tributo - IPVA\t", "25", {}},
                  {"Tributo - Licenciamento\t", "26", {}}}});

    s.push_back({"dbFormaLancamentoCtb", 745, -1,
                 JuntaSel({kInssSel, {SempreSel("FINALIDADE_DOC"), SempreSel("CODIGO_COMPENSACAO"), AoInserirSel("TIPO_PESSOA_FAVORECIDO", TextoSeletor("F"))}}),
                 {{"DOC COMPE", "071", kFilialSel},
                  {"Transf. de fundos de uma conta Citibank para outra conta Citibank", "072", kFilialSel},
                  {"Cheque administrativo", "073", {}},
                  {"Pagamento de título bancário (Ficha de Compensação)", "081", kFilialSel},
                  {"TED (novo)", "083", kFilialSel}}});

    s.push_back({"DBComboBox1", 237, 0, {},
                 {{"Crédito Conta Corrente", "01", {SempreSel("INSTRUCAO"), AoInserirSel("TIPO_DOCUMENTO", TextoSeletor("05"))}},
                  {"Cheque OP - Ordem Pagamento", "02", {}},
                  {"DOC - Documento Ordem de Crédito", "03", {}},
                  {"Crédito Conta Corrente Real Time", "05", {}},
                  {"TED CIP", "07", {AoInserirSel("CAMPO_LIVRE", TextoSeletor("C"))}},
                  {"TED STR", "08", {}},
                  {"Título de Terceiro (Boleto Bancário)", "31", {}},
                  {"Rastreamento de Titulo (DDA)", "30", {}}},
                 true});

    s.push_back({"DBComboBox2", 399, -1, {},
                 {{"Crédito Conta Corrente", "01", {AoInserirSel("TIPO_CONTA", 1)}},
                  {"Crédito Administrativo", "02", {}},
                  {"DOC - Documento de Crédito", "03", {}},
                  {"Crédito em Conta Poupança", "05", {SempreSel("TIPO_CONTA", 2)}},
                  {"Emissão de Cheque Salário", "07", {}},
                  {"Arrecadação de Tributos Federais", "34", {SempreSel("FINALIDADE_DOC", 95)}},
                  {"Liquidação de Títulos em Carteira de Cobrança no HSBC", "30",
                   {SempreSel("TIPO_CONTA", 1), SempreSel("FINALIDADE_DOC", 1)}},
                  {"Liquidação de Títulos em Carteira em outros Bancos", "31",
                   {SempreSel("TIPO_CONTA", 1), SempreSel("FINALIDADE_DOC", 1)}},
                  {" ", nullptr, {}}},
                 true});
    return s;
}
} // namespace

const std::vector<SeletorModalidade>& SeletoresModalidade()
{
    static const std::vector<SeletorModalidade> kSeletores = MontaSel();
    return kSeletores;
}

const SeletorModalidade* SeletorDoBanco(int banco, const QString& leiaute)
{
    const bool cnab240 = leiaute.trimmed() == QLatin1String("CNAB 240");
    for (const SeletorModalidade& s : SeletoresModalidade())
        if (s.banco == banco && (s.cnab240 < 0 || (s.cnab240 == 1) == cnab240))
            return &s;
    return nullptr;
}

EscolhaSeletor EscolheModalidade(const SeletorModalidade& seletor, int item, const QString& pagamentoFgts,
                                 double bancoFornecedor)
{
    EscolhaSeletor r;
    r.escritas = seletor.antes;
    if (item < 0 || item >= int(seletor.itens.size())) {
        // Banco Real without a choice empties the favoured party as its tax forms do.
        if (seletor.banco == 356)
            r.escritas.insert(r.escritas.end(), kFavorecidoSel.begin(), kFavorecidoSel.end());
        return r;
    }
    const ItemSeletor& i = seletor.itens[size_t(item)];
    if (!i.codigo)
        return {};
    r.codigo = QLatin1String(i.codigo);
    r.escritas.push_back(SempreSel("MODALIDADE_PAGAMENTO", r.codigo));
    r.escritas.insert(r.escritas.end(), i.escritas.begin(), i.escritas.end());
    r.acoes = i.acoes;
    if (seletor.banco == 356 && r.codigo == QLatin1String("11"))
        r.escritas.push_back(AoInserirSel("FINALIDADE_DOC", pagamentoFgts.trimmed() == QLatin1String("0") ? TextoSeletor("98") : TextoSeletor("22")));
    if (seletor.banco == 399 && r.codigo == QLatin1String("31") && bancoFornecedor == 399)
        r.escritas.push_back(SempreSel("CODIGO_BANCO_FORNECEDOR"));
    // Itaú, Santander and Bradesco CNAB 240 keep the tax payment code only for "16".
    if ((seletor.banco == 341 || seletor.banco == 33 || seletor.nome == QLatin1String("DBCBFormaLancamentoBradesco")) &&
        r.codigo != QLatin1String("16"))
        r.escritas.insert(r.escritas.end(), kInssSel.begin(), kInssSel.end());
    return r;
}

} // namespace torka::modalidades
