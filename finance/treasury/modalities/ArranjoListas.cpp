// The arrangement of the look-up-list banks' tabs (Banrisul, Sofisa, SICOOB, Safra): the
// sub-page of the chosen code and, for a row being inserted, the preparation that clears
// what another kind of payment left and writes the code's defaults.
#include "finance/treasury/modalities/ArranjoModalidade.h"
#include "finance/treasury/modalities/ArranjoComum.h"

namespace torka::modalidades {

using namespace arranjo;

namespace {

// ---- The look-up-list banks: Banrisul, Safra, Sofisa, SICOOB

const char* const kColunasBoleto[] = {"CODIGO_BARRA_BOLETO", "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2",
                                      "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO",
                                      "DATA_PAGAMENTO_BOLETO"};
// PreparaConta, PreparaBoleto and both Safra branches empty this group. PreparaTributo leaves it
// in place, because it holds the tax page's own data, and clears just the kColunasReferenciaInss
// part.
const char* const kColunasTributo[] = {"ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL",
                                       "CODIGO_RECEITA_TRIBUTO", "NUMERO_REFERENCIA_TRIBUTO", "TIPO_CONTRIBUINTE",
                                       "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE", "EXERCICIO", "VALOR_OUTRAS_ENTIDADES",
                                       "CODIGO_PARAMETRO_PAG_INSS", "DESCRICAO_PARAMETRO_PAG_INSS",
                                       "ID_PARAMETRO_PAGAMENTO_INSS"};
// INDICATIVO_FORMA_PAGAMENTO belongs to this group, so code that sets that column must do it after
// the group is cleared or clear the other columns by name, as Safra's collection codes do.
const char* const kColunasTransferencia[] = {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED",
                                             "INDICATIVO_FORMA_PAGAMENTO"};
// Emptied for PIX rows, where the payee is reached by key or QR code and an account left from an
// earlier choice would be stale.
const char* const kColunasConta[] = {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
                                     "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"};
// A subset of kColunasTributo: the four fields that mean something for code "16", cleared by
// PreparaTributo for the other tax codes.
const char* const kColunasReferenciaInss[] = {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS",
                                              "ID_PARAMETRO_PAGAMENTO_INSS", "DESCRICAO_PARAMETRO_PAG_INSS"};
// Limpa takes an initializer_list, which cannot be built from an existing array; taking the array
// by reference lets the compiler deduce N for each column group.
template <size_t N>
void LimpaGrupo(Arranjo& a, const char* const (&colunas)[N])
{
    for (const char* c : colunas)
        a.escritas.push_back({QLatin1String(c), Variant(), false, false});
}

// The names of one look-up-list bank's controls.
struct BancoLista {
    // TributoDaLista finds the bank by this number.
    int banco;
    const char* controle;
    // The position matters: MostraGrupo is called with 0 for the account page, 1 for titles, 2 for
    // bar-code accounts and taxes, 3 for taxes and 4 for Sofisa's PIX. Inserting a page in the
    // middle shifts those indexes.
    std::vector<const char*> paginas;
    // Shown by InicioLista for every code and hidden again by TributoLista on the tax page.
    const char* painelFavorecido;
    const char* camara;            // chamber choice
    const char* entradaBoleto;     // free bar-code entry of the boleto page
    const char* rotuloBanco;
    const char* rotuloTipo;
    const char* bancoBoleto;       // the boleto page's bank field
    const char* saidaBancoBoleto;  // its exit
    const char* saidaBancoConta;   // exit of the account page's bank field
    // tax page: reference label and edit, code label, edit, button, text; exercise label, edit
    std::vector<const char*> tributoOcultos;
    // Null for Safra, which has no tax page; TributoLista must not be called with such a bank.
    const char* rotuloExercicio;
    const char* exercicio;
    const char* leiauteTributo;    // the choice that gives the tax bar-code page its mode
};

// Control names are matched as plain text, so each must equal the form's own name exactly. The six
// tax names follow the order that TributoDaLista unpacks by index.
const BancoLista kBanrisul{41, "pgcBanrisulTipoDocumentos",
                           {"tabBanrisulContaCorrente", "tabBanrisulTT", "tabBanrisulContasTributosComCodigoBarras", "tabBanrisulTributo"},
                           "PnlBanrisulFavorecido", "rgpBanrisulCamaraCompensacao", "edtBanrisulCodBarraTT",
                           "LblBancoFornBanrisul", "LblTipoCodigoBarraBanrisul", "edtBanrisulBancoFornecedorTT",
                           "edtBanrisulBancoFornecedorTTExit", "edtBanrisulBancoFornecedorExit",
                           {"lblBanrisulTributoNumeroReferencia", "edtBanrisulTributoNumeroReferencia", "lblBanrisulTributoCodPagamento",
                            "edtBanrisulTributoCodPagamento", "btnBanrisulTributoCodPagamento", "ettBanrisulTributoCodPagamento"},
                           "LblExercicioBanrisul", "edtExercicioBanrisul", "rgpBanrisulTipoLayout"};
// The one bank of the four with a fifth page, so index 4 is valid here and out of range for the
// others.
const BancoLista kSofisa{637, "pgcSofisaTipoDocumentos",
                         {"tabSofisaContaCorrente", "tabSofisaTT", "tabSofisaContasTributosComCodigoBarras", "tabSofisaTributo", "tabSofisaPIX"},
                         "pnlSofisaFavorecido", "rgpSofisaCamaraCompensacao", "edtSofisaCodBarraTT",
                         "LblBancoFornSofisa", "LblTipoCodigoBarraSofisa", "edtSofisaBancoFornecedorTT",
                         "edtSofisaBancoFornecedorTTExit", "edtSofisaBancoFornecedorExit",
                         {"lblSofisaTributoNumeroReferencia", "edtSofisaTributoNumeroReferencia", "lblSofisaTributoCodPagamento",
                          "edtSofisaTributoCodPagamento", "btnSofisaTributoCodPagamento", "ettSofisaTributoCodPagamento"},
                         "LblExercicioSofisa", "edtExercicioSofisa", "rgpSofisaTipoLayout"};
// These names follow no common pattern, so they cannot be derived from the bank's name as a
// suffix; they have to be written out.
const BancoLista kSicoob{756, "PgCSicoob",
                         {"TbSCreditoCCSicoob", "TbSDupBancariaSicoob", "TbSContasTributosComCodigoBarrasSicoob", "TbSTributoSicoob"},
                         "PnlFavorecidoCPF_CNPJSicoob", "cxDBRadioGroup28", "EdtCodBarraSicoob",
                         "LblBancoFornSicoob", "LblTipoCodigoBarraSicoob", "DBEdtCodBancoFornSicoob",
                         "DBEdtCodBancoFornSicoobExit", "DBEdit156Exit",
                         {"Label310", "DBEdit189", "Label320", "Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob", "DBText25"},
                         "LblExercicioSicoob", "DBEditExercicioSicoob", "RdGTipoLayoutTributosSicoob"};
// Only two pages, hence only indexes 0 and 1. The empty tax list and null names are why
// TributoDaLista does not go through this bank.
const BancoLista kSafra{422, "pgcSafraTipoDocumentos", {"tabSafraContaCorrente", "tabSafraTitulo"},
                        "PnlSafraFavorecido", "rgpSafraCamaraCompensacao", "edtSafraCodBarraTT",
                        "LblBancoFornSafra", "LblTipoCodigoBarraSafra", "edtSafraBancoFornecedorTT",
                        "edtSafraBancoFornecedorTTExit", "edtSafraBancoFornecedorExit", {}, nullptr, nullptr, nullptr};

// Must run before MostraGrupo, which indexes the page list filled here. The state it leaves is
// that of an unknown code: page control hidden, payee panel shown, no page chosen.
void InicioLista(Arranjo& a, const BancoLista& b)
{
    a.controlePaginas = QLatin1String(b.controle);
    for (const char* p : b.paginas)
        a.paginas << QLatin1String(p);
    // Hidden until a group matches; MostraGrupo turns this off. A code in no group therefore shows
    // no page at all.
    a.ocultaControle = true;
    a.visivel[QLatin1String(b.painelFavorecido)] = true;
}
// The index is not checked, so the caller must pass one that exists in the bank's page list.
void MostraGrupo(Arranjo& a, int pagina, const char* legenda)
{
    a.pagina = a.paginas[pagina];
    a.ocultaControle = false;
    // Captions carry accents ("Liquidação"), so they are read as UTF-8; QLatin1String, good enough
    // for the plain control names, would garble them.
    if (legenda)
        a.legenda = QString::fromUtf8(legenda);
}
// The tax page of a look-up-list bank: reference and payment code hidden except for
// "16", the payee panel hidden; the exercise pattern by code.
void TributoLista(Arranjo& a, const BancoLista& b, const QString& k, bool diaNoExercicio)
{
    // True for "16" and "18" in all the callers. Code "17" thus gets the caption "Exercício
    // (MMAAAA)" and a limit of 6 characters, "16" the day pattern and 8.
    const bool dia = diaNoExercicio;
    for (const char* c : b.tributoOcultos)
        a.visivel[QLatin1String(c)] = k == QLatin1String("16");
    // Overrides the true that InicioLista put in the same map entry, so the order of the two calls
    // matters.
    a.visivel[QLatin1String(b.painelFavorecido)] = false;
    a.textos[QLatin1String(b.rotuloExercicio)] = dia ? kDdmmaaaa : kMmaaaa;
    // The limit is the length of the pattern in the caption, DDMMAAAA or MMAAAA; change both
    // together.
    a.tamanhoMaximo[QLatin1String(b.exercicio)] = dia ? 8 : 6;
}

// Preparation of a row being inserted: the common start.
void InicioPreparacao(Arranjo& a, const ContextoArranjo& c)
{
    // Runs before the code's own preparation, so a later write to the same column, such as the
    // clearing of TIPO_CONTRIBUINTE with the tax group, comes after this default.
    Define(a, "TIPO_PESSOA_FAVORECIDO", QStringLiteral("F"), true);
    Define(a, "TIPO_CONTRIBUINTE", 2, true);
    // A bank code of zero stands for no bank, so the column is written as empty instead of keeping
    // the number 0.
    if (c.bancoFornecedor == 0)
        a.escritas.push_back({QStringLiteral("CODIGO_BANCO_FORNECEDOR"), Variant(), true, false});
}
// Marks every write from index on as insert-only (the preparation routines run only
// while inserting).
void SoInsercaoDesde(Arranjo& a, size_t inicio)
{
    // Flags are changed in place and the order of the writes stays. The caller takes the start
    // index after the layout part, so writes the page itself queued keep their own flag.
    for (size_t i = inicio; i < a.escritas.size(); ++i)
        a.escritas[i].soInsercao = true;
}

// The account case of Banrisul, Sofisa and SICOOB's preparation.
void PreparaConta(Arranjo& a, const BancoLista& b, const ContextoArranjo& c, const Codigos& anteriores,
                  const Codigos& camaraFixa, const Codigos& doc, bool sempre)
{
    // `anteriores` are the earlier codes that leave the bar-code type alone, `camaraFixa` the
    // codes whose chamber is imposed, `doc` those of them that use 700, and `sempre` whether the
    // purposes overwrite what the row has.
    a.habilitado[QLatin1String(b.camara)] = true;
    LimpaGrupo(a, kColunasBoleto);
    // Cleared on its own and not with the whole transfer group: emptying FINALIDADE_TED and
    // COMP_TIPO_SERVICO here would defeat the fill-if-blank writes below.
    Limpa(a, {"INDICATIVO_FORMA_PAGAMENTO"});
    LimpaGrupo(a, kColunasTributo);
    Limpa(a, {"VALOR_DOCUMENTO"});
    a.entradasLimpas << QLatin1String(b.entradaBoleto);
    // Coming from another kind of payment, the bar-code type and its two labels go too. At SICOOB,
    // going from "30" to "01" clears them, while "03" to "01" or a first choice with no earlier
    // code does not.
    if (!c.modalidadeAnterior.isEmpty() && !EmLista(c.modalidadeAnterior, anteriores)) {
        Limpa(a, {"ID_TIPO_CODBAR"});
        a.rotuloLimpo << QLatin1String(b.rotuloBanco) << QLatin1String(b.rotuloTipo);
    }
    a.fechaGrid = true;
    // Sofisa and SICOOB pass true and get the three defaults each time; Banrisul passes false, so
    // purposes already filled in stay.
    if (sempre) {
        Define(a, "FINALIDADE_TED", QStringLiteral("5"));
        Define(a, "FINALIDADE_DOC", QStringLiteral("20"));
        Define(a, "COMP_TIPO_SERVICO", QStringLiteral("01"));
    } else {
        DefineSeVazio(a, "FINALIDADE_TED", QStringLiteral("5"));
        DefineSeVazio(a, "FINALIDADE_DOC", QStringLiteral("20"));
        DefineSeVazio(a, "COMP_TIPO_SERVICO", QStringLiteral("01"));
    }
    // The column was cleared above: "when blank" is always met here.
    Define(a, "INDICATIVO_FORMA_PAGAMENTO", QStringLiteral("01"));
    // With SICOOB's lists, "03" locks the chamber choice and writes 700, "41" locks it and writes
    // 018, and "01" leaves it open with the column emptied for the user to pick.
    if (EmLista(c.codigo, camaraFixa)) {
        a.habilitado[QLatin1String(b.camara)] = false;
        Define(a, "CODIGO_COMPENSACAO", EmLista(c.codigo, doc) ? QStringLiteral("700") : QStringLiteral("018"));
    } else
        Limpa(a, {"CODIGO_COMPENSACAO"});
    // Handed back so that the next preparation can receive it as modalidadeAnterior and tell which
    // kind of payment it is replacing.
    a.novaModalidadeAnterior = c.codigo;
}
void PreparaBoleto(Arranjo& a, const ContextoArranjo& c)
{
    // Unlike the account and tax preparations, this does not ask for the grid to be closed, since
    // GrupoBoleto has just asked for it. All three column groups are emptied, so nothing of an
    // account or tax payment remains.
    LimpaGrupo(a, kColunasTransferencia);
    LimpaGrupo(a, kColunasTributo);
    LimpaGrupo(a, kColunasBoleto);
    // Titles and taxes take purpose "3", where the account preparation uses "20".
    Define(a, "FINALIDADE_DOC", QStringLiteral("3"));
    a.novaModalidadeAnterior = c.codigo;
}
void PreparaTributo(Arranjo& a, const BancoLista& b, const ContextoArranjo& c)
{
    // The tax group is not cleared as a whole here: these are the columns the user fills in on
    // this page.
    LimpaGrupo(a, kColunasTransferencia);
    LimpaGrupo(a, kColunasBoleto);
    Limpa(a, {"ID_TIPO_CODBAR", "VALOR_DOCUMENTO"});
    a.entradasLimpas << QLatin1String(b.entradaBoleto);
    a.rotuloLimpo << QLatin1String(b.rotuloBanco) << QLatin1String(b.rotuloTipo);
    a.fechaGrid = true;
    // TributoLista shows the reference and payment code fields for "16" alone; for "17" or "18" a
    // value left there would be saved without being seen.
    if (c.codigo != QLatin1String("16"))
        LimpaGrupo(a, kColunasReferenciaInss);
    Define(a, "FINALIDADE_DOC", QStringLiteral("3"));
    a.novaModalidadeAnterior = c.codigo;
}

// Narrower than EmEdicao: the preparation routines depend on this one, as they overwrite columns
// that an existing row may already hold.
bool Inserindo(const ContextoArranjo& c) { return c.estado == EstadoLinha::Insercao; }
// True for insertion as well as for editing; only a row being viewed is excluded.
bool EmEdicao(const ContextoArranjo& c) { return c.estado != EstadoLinha::Consulta; }
// The collection-title page: the boleto grid, and the boleto bank's exit (the screen
// runs it when the field is filled in).
void GrupoBoleto(Arranjo& a, const BancoLista& b)
{
    MostraGrupo(a, 1, "Liquidação de Títulos em Carteira de Cobrança");
    a.grid = true;
    a.saidas << QLatin1String(b.saidaBancoBoleto);
}
// The bar-code page of accounts and taxes.
void GrupoCodigoBarras(Arranjo& a, const ContextoArranjo& c)
{
    // Code "11" has a page but no branch in the banks' preparation, so an inserted row gets just
    // the common start and novaModalidadeAnterior is not touched.
    MostraGrupo(a, 2, "Contas e Tributos com Código de Barras");
    a.modoEntrada = c.leiauteBoleto == 0 ? QStringLiteral("B") : QStringLiteral("L");
}
// The account-credit page of a bank whose clearing chamber the user picks, but for the
// codes of `fixos`: "03" goes through 700, the others through 018.
void GrupoContaComCamara(Arranjo& a, const BancoLista& b, const ContextoArranjo& c, const Codigos& fixos)
{
    const QString& k = c.codigo;
    MostraGrupo(a, 0, "Crédito em Conta Corrente");
    a.habilitado[QLatin1String(b.camara)] = true;
    // Without a bank there is nothing for the exit of the bank field to work on, so it is not
    // queued.
    if (c.bancoFornecedor > 0)
        a.saidas << QLatin1String(b.saidaBancoConta);
    if (EmLista(k, fixos)) {
        a.habilitado[QLatin1String(b.camara)] = false;
        // Written here for an edited row only. For an inserted one PreparaConta writes the same
        // chamber, so the two code lists passed by a bank have to agree.
        if (c.estado == EstadoLinha::Edicao)
            Define(a, "CODIGO_COMPENSACAO", k == QLatin1String("03") ? QStringLiteral("700") : QStringLiteral("018"));
    } else if (EmEdicao(c))
        Limpa(a, {"CODIGO_COMPENSACAO"});
}

} // namespace

// Works in two passes: first the page for the code in any row state, then, for an inserted row,
// the column writes that prepare it. Code "45" is PIX here and shares the account page instead of
// having its own.
void arranjo::Banrisul(Arranjo& a, const ContextoArranjo& c)
{
    const BancoLista& b = kBanrisul;
    const QString& k = c.codigo;
    InicioLista(a, b);
    // Queued first on purpose: a chamber defined further down for the same column comes later and
    // prevails.
    if (Inserindo(c))
        Limpa(a, {"CODIGO_COMPENSACAO", "TIPO_CHAVE"});
    // Layout and preparation list the same account codes ("05" included), so the row
    // gets the chamber the page shows.
    const Codigos conta = {"01", "03", "05", "10", "41", "43", "45"};
    if (EmLista(k, conta)) {
        MostraGrupo(a, 0, "Crédito em Conta Corrente");
        // The PIX fields sit on the account page, so they are switched off for the whole group and
        // switched on again below for "45".
        for (const char* n : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
            a.habilitado[QLatin1String(n)] = false;
        a.habilitado[QStringLiteral("edt_Banrisul_chave_pix")] = false;
        for (const char* n : {"edtBanrisulAgenciaFornecedor", "edtBanrisulBancoFornecedor", "edtBanrisulDigitoAgenciaFornecedor",
                              "edtBanrisulContaCorrenteFornecedor", "edtBanrisulDigitoContaCorrenteFornecedor",
                              "btnBanrisulBancoFornecedor"})
            a.habilitado[QLatin1String(n)] = true;
        if (c.bancoFornecedor > 0)
            a.saidas << QLatin1String(b.saidaBancoConta);
        a.habilitado[QLatin1String(b.camara)] = !EmLista(k, {"03", "05", "41", "43", "45"});
        // "01" is listed but matches neither inner test: it leaves the chamber choice to the user.
        // "03" and "05" give 700, "41" and "43" give 018, and "45" gives 009.
        if (EmLista(k, {"01", "03", "05", "41", "43"})) {
            if (EmEdicao(c) && EmLista(k, {"03", "05"}))
                Define(a, "CODIGO_COMPENSACAO", QStringLiteral("700"));
            else if (EmEdicao(c) && EmLista(k, {"41", "43"}))
                Define(a, "CODIGO_COMPENSACAO", QStringLiteral("018"));
        } else if (k == QLatin1String("45")) {
            for (const char* n : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix",
                                  "edt_Banrisul_chave_pix"})
                a.habilitado[QLatin1String(n)] = true;
            a.habilitado[QLatin1String(b.camara)] = false;
            if (EmEdicao(c))
                Define(a, "CODIGO_COMPENSACAO", QStringLiteral("009"));
        }
        // Queued for all account codes, not just "45", so the key type's handler runs also when
        // the PIX fields have been switched off.
        a.saidas << QStringLiteral("ckb_Banrisul_tipo_chave_pixClick");
    } else if (EmLista(k, {"20", "30", "31"})) {
        GrupoBoleto(a, b);
    } else if (k == QLatin1String("11")) {
        GrupoCodigoBarras(a, c);
    } else if (EmLista(k, {"16", "17", "18"})) {
        MostraGrupo(a, 3, "Tributo");
        TributoLista(a, b, k, EmLista(k, {"16", "18"}));
    }
    if (!Inserindo(c))
        return;
    // Marks the border between the page's writes and the preparation's; SoInsercaoDesde flags
    // everything queued after it.
    const size_t inicio = a.escritas.size();
    InicioPreparacao(a, c);
    if (EmLista(k, conta)) {
        PreparaConta(a, b, c, {"01", "05", "10", "03", "41", "43", "45"}, {"03", "05", "41", "43", "10"}, {"03", "05"}, false);
        if (k == QLatin1String("45")) {
            // Has to follow PreparaConta, which empties this column for "45" because that code is
            // not in its fixed-chamber list.
            Define(a, "CODIGO_COMPENSACAO", QStringLiteral("009"));
            // Key types 0 to 3 drop the account and any earlier key; from 4 upwards the account
            // columns and the key stay as the row has them.
            if (c.tipoChaveBanrisul < 4) {
                LimpaGrupo(a, kColunasConta);
                Limpa(a, {"TIPO_CHAVE", "CHAVE_PIX"});
            }
            // PreparaConta has already emptied the digit blocks and dates through kColunasBoleto;
            // PIX_QRCODE is the column that this call adds.
            Limpa(a, {"PIX_QRCODE", "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
                      "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO"});
            a.chaveDoFornecedor = true;
        }
    } else if (EmLista(k, {"20", "30", "31"}))
        PreparaBoleto(a, c);
    else if (EmLista(k, {"16", "17", "18"}))
        PreparaTributo(a, b, c);
    SoInsercaoDesde(a, inicio);
}

// Same two passes as Banrisul, with wider code lists and a PIX page of its own. The same number
// can differ between banks: "20" is a tax here and a collection title at Banrisul.
void arranjo::Sofisa(Arranjo& a, const ContextoArranjo& c)
{
    const BancoLista& b = kSofisa;
    const QString& k = c.codigo;
    InicioLista(a, b);
    const Codigos conta = {"01", "03", "04", "05", "41", "43", "44", "50", "70"};
    const Codigos tributo = {"16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27"};
    if (EmLista(k, conta)) {
        GrupoContaComCamara(a, b, c, {"03", "41", "43", "44"});
    } else if (EmLista(k, {"30", "31"})) {
        GrupoBoleto(a, b);
    } else if (k == QLatin1String("11")) {
        GrupoCodigoBarras(a, c);
    } else if (EmLista(k, tributo)) {
        MostraGrupo(a, 3, "Tributo");
        TributoLista(a, b, k, EmLista(k, {"16", "18"}));
    } else if (EmLista(k, {"45", "47"})) {
        MostraGrupo(a, 4, "PIX");
        const bool chave = k == QLatin1String("45");
        // "45" pays by key and "47" by QR code, so exactly one of the two inputs is open at a
        // time.
        a.habilitado[QStringLiteral("ckb_Sofisa_tipo_chave_pix")] = chave;
        a.habilitado[QStringLiteral("edt_Sofisa_chave_pix")] = chave;
        a.habilitado[QStringLiteral("edt_sofisa_pix_qrcode")] = !chave;
        a.itemEscolhido[QStringLiteral("ckb_sofisa_tipo_do_pagamento")] = 0;
    }
    if (!Inserindo(c))
        return;
    const size_t inicio = a.escritas.size();
    InicioPreparacao(a, c);
    if (EmLista(k, {"01", "03", "05", "41", "43", "44", "50", "70"}))
        PreparaConta(a, b, c, {"01", "03", "05", "41", "43", "44"}, {"03", "41", "43", "44"}, {"03"}, true);
    else if (EmLista(k, {"30", "31"}))
        PreparaBoleto(a, c);
    else if (EmLista(k, tributo))
        PreparaTributo(a, b, c);
    else if (EmLista(k, {"45", "47"})) {
        // The payee's account goes along with any key, QR code or boleto data left by an earlier
        // choice, so the PIX row starts with these columns blank.
        LimpaGrupo(a, kColunasConta);
        Limpa(a, {"TIPO_CHAVE", "CHAVE_PIX", "PIX_QRCODE", "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2",
                  "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO"});
    }
    SoInsercaoDesde(a, inicio);
}

// Inserting "41", for example, opens page 0, locks the chamber, empties the boleto and tax columns
// and writes purposes "5", "20" and "01" with chamber 018. The other codes follow the same route
// through their own group and preparation.
void arranjo::Sicoob(Arranjo& a, const ContextoArranjo& c)
{
    const BancoLista& b = kSicoob;
    const QString& k = c.codigo;
    InicioLista(a, b);
    const Codigos conta = {"01", "03", "05", "41", "43"};
    if (EmLista(k, conta)) {
        GrupoContaComCamara(a, b, c, {"03", "41", "43"});
    } else if (EmLista(k, {"30", "31"})) {
        GrupoBoleto(a, b);
    } else if (k == QLatin1String("11")) {
        GrupoCodigoBarras(a, c);
    } else if (EmLista(k, {"16", "17", "18"})) {
        MostraGrupo(a, 3, "Tributo ");
        TributoLista(a, b, k, EmLista(k, {"16", "18"}));
    }
    if (!Inserindo(c))
        return;
    const size_t inicio = a.escritas.size();
    InicioPreparacao(a, c);
    if (EmLista(k, conta))
        PreparaConta(a, b, c, conta, {"03", "41", "43"}, {"03"}, true);
    else if (EmLista(k, {"30", "31"}))
        PreparaBoleto(a, c);
    else if (EmLista(k, {"16", "17", "18"}))
        PreparaTributo(a, b, c);
    SoInsercaoDesde(a, inicio);
}

// Safra's codes are letters, and the chamber follows from the code itself, so this function does
// not use GrupoContaComCamara or PreparaConta.
void arranjo::Safra(Arranjo& a, const ContextoArranjo& c)
{
    const BancoLista& b = kSafra;
    const QString& k = c.codigo;
    InicioLista(a, b);
    if (Inserindo(c))
        Limpa(a, {"CODIGO_COMPENSACAO", "TIPO_CHAVE"});
    if (EmLista(k, {"CC", "DOC", "TED", "CHQ"})) {
        const bool cheque = k == QLatin1String("CHQ");
        MostraGrupo(a, 0, cheque ? "Cheque Administrativo" : "DOC / TED / Crédito em Conta");
        // A bank cheque goes through no clearing chamber, so its panel is hidden and no item is
        // chosen in it.
        a.visivel[QStringLiteral("pnlSafraCamaraCompensacao")] = !cheque;
        if (!cheque) {
            // DOC selects item 0, TED item 1 and CC item 2. The choice is then locked, because the
            // code has already decided it.
            a.itemEscolhido[QLatin1String(b.camara)] = k == QLatin1String("DOC") ? 0 : k == QLatin1String("TED") ? 1 : 2;
            a.habilitado[QLatin1String(b.camara)] = false;
        }
        for (const char* n : {"edtSafraAgenciaFornecedor", "edtSafraBancoFornecedor", "edtSafraDigitoAgenciaFornecedor",
                              "edtSafraContaCorrenteFornecedor", "edtSafraDigitoContaCorrenteFornecedor", "btnSafraBancoFornecedor"})
            a.habilitado[QLatin1String(n)] = true;
        if (c.bancoFornecedor > 0)
            a.saidas << QLatin1String(b.saidaBancoConta);
        a.itemEscolhido[QStringLiteral("rgSafraTipoDocumento")] = 5;
        a.itemEscolhido[QStringLiteral("rgSafraCodigoOcorrencia")] = 0;
    } else if (EmLista(k, {"CAB", "COB"})) {
        MostraGrupo(a, 1, "Liquidação de cobrança");
        a.grid = true;
        a.saidas << QLatin1String(b.saidaBancoBoleto);
        // The document kind "OUT" and the occurrence "Inclusão" when none is chosen.
        DefineSeVazio(a, "TIPO_DOCUMENTO", QStringLiteral("OUT"));
        // In an edited row this fills a blank and respects a value already there; in an inserted
        // row the unconditional writes below come later and prevail.
        DefineSeVazio(a, "INDICATIVO_FORMA_PAGAMENTO", QStringLiteral("01"));
    }
    if (!Inserindo(c))
        return;
    const size_t inicio = a.escritas.size();
    InicioPreparacao(a, c);
    // These two defaults apply to any code of an inserted row. The clearing further down leaves
    // both columns out, so they survive.
    Define(a, "INDICATIVO_FORMA_PAGAMENTO", QStringLiteral("01"));
    Define(a, "TIPO_DOCUMENTO", QStringLiteral("OUT"));
    if (EmLista(k, {"CC", "DOC", "TED", "CHQ"})) {
        LimpaGrupo(a, kColunasBoleto);
        LimpaGrupo(a, kColunasTributo);
        Limpa(a, {"VALOR_DOCUMENTO", "FINALIDADE_DOC"});
        a.entradasLimpas << QLatin1String(b.entradaBoleto);
        a.fechaGrid = true;
        a.novaModalidadeAnterior = k;
    } else if (EmLista(k, {"CAB", "COB"})) {
        // Named one by one instead of through kColunasTransferencia, because that group includes
        // INDICATIVO_FORMA_PAGAMENTO and would undo the "01" written above.
        Limpa(a, {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED"});
        LimpaGrupo(a, kColunasTributo);
        LimpaGrupo(a, kColunasBoleto);
        Limpa(a, {"FINALIDADE_DOC", "ID_TIPO_CODBAR"});
        a.rotuloLimpo << QLatin1String(b.rotuloBanco) << QLatin1String(b.rotuloTipo);
        a.novaModalidadeAnterior = k;
    }
    SoInsercaoDesde(a, inicio);
}


// Tells the screen which bank field a queued exit belongs to. "edtSofisaBancoFornecedorExit" gives
// Conta, its TT counterpart Boleto, and an exit such as "ckb_Banrisul_tipo_chave_pixClick"
// Nenhuma. The eight names differ from one another, so the order of the search does not matter.
SaidaBanco TipoSaidaBanco(const QString& saida)
{
    for (const BancoLista* b : {&kBanrisul, &kSofisa, &kSicoob, &kSafra}) {
        if (saida == QLatin1String(b->saidaBancoConta))
            return SaidaBanco::Conta;
        if (saida == QLatin1String(b->saidaBancoBoleto))
            return SaidaBanco::Boleto;
    }
    return SaidaBanco::Nenhuma;
}

// Gives the names of a bank's tax controls, or an empty result for a bank without such a page, so
// callers need to handle empty names.
ControlesTributoLista TributoDaLista(int banco)
{
    for (const BancoLista* b : {&kBanrisul, &kSofisa, &kSicoob}) {
        // The size test protects the reads o[0] to o[5] below; a list with a name missing is
        // passed over instead of being read beyond its end.
        if (b->banco != banco || b->tributoOcultos.size() != 6)
            continue;
        const auto& o = b->tributoOcultos;
        ControlesTributoLista t;
        // Two page names contain "Tributo", so the bar-code one is excluded: for Banrisul,
        // "tabBanrisulContasTributosComCodigoBarras" is rejected and "tabBanrisulTributo" taken.
        for (const char* p : b->paginas)
            if (QLatin1String(p).contains(QLatin1String("Tributo")) && !QLatin1String(p).contains(QLatin1String("CodigoBarras")))
                t.pagina = QLatin1String(p);
        t.rotuloReferencia = QLatin1String(o[0]);
        t.referencia = QLatin1String(o[1]);
        t.rotuloCodigo = QLatin1String(o[2]);
        t.codigo = QLatin1String(o[3]);
        t.botaoCodigo = QLatin1String(o[4]);
        t.descricaoCodigo = QLatin1String(o[5]);
        t.rotuloExercicio = QLatin1String(b->rotuloExercicio);
        t.exercicio = QLatin1String(b->exercicio);
        return t;
    }
    return {};
}

} // namespace torka::modalidades
