// The tax values of a purchase-invoice item and what the tax engine reads beside
// them: the invoice header, the rows of the three situation-code registers and
// the editor's switches. Plain values, so that the item screen copies its row in,
// calls the engine and copies the result back, and a test needs no screen.
//
// Rates are percentages (0 to 100) and quantities numbers, both double; values,
// bases and ad-rem amounts are Currency (four decimals); codes text. A null
// column is 0 (or an empty text). Nothing here allocates for codes of up to 15
// characters (the situation codes, CFOPs and units all are).
#pragma once

#include "platform/values/Currency.h"
#include "purchasing/invoices/taxes/EstadoTela.h"

#include <array>
#include <cstdint>
#include <string>

namespace torka::purchasing::taxes {

using torka::Currency;

// The twelve release boxes of the item editor: a checked box keeps its value
// through every recomputation, so the user may type it.
enum class Liberacao : std::uint8_t {
    BaseIcms,           // TRIBUTACAO_ALTERADA_MANUAL
    ValorIcms,          // LIBERADO_VALOR_ICMS_NFE
    ValorDesoneracao,   // LIBERA_VALOR_DESONERACAO
    ValorIpi,           // LIBERADO_VALOR_IPI_NFE
    ValorPis,           // LIBERADO_VALOR_PIS_NFE
    ValorCofins,        // LIBERADO_VALOR_COFINS_NFE
    ValorIss,           // LIBERADO_VALOR_ISS
    BaseDifAliquota,    // LIBERA_BASE_DIF_ALIQUOTA
    QBCMonoReten,       // LIBERA_QBCMONORETEN
    VIcmsMonoReten,     // LIBERA_VICMSMONORETEN
    QBCMonoRet,         // LIBERA_QBCMONORET
    VIcmsMonoRet,       // LIBERA_VICMSMONORET
};
inline constexpr int QuantidadeLiberacoes = 12;

// The tax columns of the item row (TORKA_MAT.ITEM_ENTRADA) that the engine
// reads and writes.
struct ItemTributos {
    // Identity and quantities (kept by the item's own set-up).
    std::string CODIGO_NATUREZA_OPERACAO;    // CFOP, 4 digits
    std::string CODIGO_SITUACAO_TRIBUTARIA;  // ICMS code, origin digit + CST
    std::string SITUACAO_TRIBUTARIA_IPI;
    std::string SITUACAO_TRIBUTARIA_PIS;     // one code for PIS and COFINS
    double CODIGO_MATERIAL = 0;
    double ID_CLASSIFICACAO_FISCAL = 0;
    double QUANTIDADE_CONVERSAO = 0;
    double QUANTIDADE_UND = 0;
    Currency VALOR_MERCADORIA;
    Currency VALOR_TOTAL;                  // VALOR_MERCADORIA + VALOR_IPI + VALOR_ICMS_ST
    Currency VALOR_IPI;                    // the IPI that enters the item total

    // ICMS
    double ICMS = 0;
    double REDUCAO_ICMS = 0;
    Currency BASE_CALCULO_ICMS;
    Currency VALOR_ICMS_NFE;
    int MODALIDADE_ICMS = 0;
    Currency VALOR_UNITARIO_PAUTA;
    double ICMS_DIFERIDO = 0;
    Currency VALOR_ICMS_DESTACADO_NFE;

    // Relief
    double ALIQUOTA_DESONERACAO = 0;
    Currency VALOR_DESONERACAO;
    int MOTIVO_DESONERACAO_ICMS = 0;         // 7, 8, 9; 0 = empty
    std::string COD_AJUSTE_ICMS_DESONERADO;
    int POSSUI_RESOLUCAO_ICMS_SEFAZ = 0;

    // ICMS ST
    Currency BASE_CALCULO_ICMS_ST;
    double ALIQUOTA_ICMS_ST = 0;
    double ALIQUOTA_REDUCAO_ICMS_ST = 0;
    Currency VALOR_ICMS_ST;
    double ANULACAO_PROPORCIONAL = 0;         // percentage of the ST base annulled
    int FORMATO_ICMS_ST_RETIDO = 0;          // 0 = empty
    Currency BASE_CALCULO_ICMS_ST_RETIDO;
    double ALIQUOTA_ICMS_ST_RETIDO = 0;
    double ALIQUOTA_RED_ICMS_ST_RETIDO = 0;
    Currency VALOR_ICMS_ST_RETIDO;

    // IPI
    double IPI = 0;
    Currency BASE_CALCULO_IPI;
    Currency VALOR_IPI_NFE;

    // PIS/COFINS
    Currency BASE_CALCULO_PIS;
    double ALIQUOTA_PERCENTUAL_PIS = 0;
    Currency VALOR_PIS_NFE;
    Currency BASE_CALCULO_COFINS;
    double ALIQUOTA_PERCENTUAL_COFINS = 0;
    Currency VALOR_COFINS_NFE;
    int POSSUI_EXCECAO_BASE_PIS_COFINS = 0;
    int DEDUZ_ICMS_BASE_PIS = 0;
    int DEDUZ_ICMS_BASE_COFINS = 0;
    int DEDUZ_FECP_BASE_PIS = 0;
    int DEDUZ_FECP_BASE_COFINS = 0;

    // ISS
    Currency BASE_CALCULO_ISS;
    double ALIQUOTA_ISS = 0;
    Currency VALOR_ISS;

    // Credit boxes
    int CREDITA_ICMS = 0;
    int CREDITA_ICMS_ST = 0;
    int CREDITA_IPI = 0;
    int CREDITA_PIS = 0;
    int CREDITA_COFINS = 0;
    int CREDITA_DIFERENCIAL_ALIQUOTA = 0;

    // Rate differential and DIFAL
    double DIFERENCIAL_ALIQUOTA = 0;
    double ALIQUOTA_ESTADO_ORIGEM = 0;
    double ALIQUOTA_ICMS_INTERNO = 0;
    Currency BASE_DIFERENCIAL_ALIQUOTA;
    Currency VALOR_DIFERENCIAL_ALIQUOTA;
    std::string FORMA_CALCULO_DIFAL;
    Currency DIFAL_BASE_ICMS_DESTINO;
    double DIFAL_ALIQUOTA_ICMS_DESTINO = 0;
    double DIFAL_ALIQUOTA_REDUCAO_DESTINO = 0;
    double DIFAL_PERCENTUAL_PARTILHA = 0;
    double DIFAL_ALIQUOTA_INTERESTADUAL = 0;
    Currency DIFAL_VALOR_ICMS_INICIO;
    Currency DIFAL_VALOR_ICMS_DESTINO;
    double DIFAL_PERCENTUAL_POBREZA = 0;
    Currency DIFAL_VALOR_COMBATE_POBREZA;

    // Monophasic fuel
    double QBCMONORETEN = 0;
    Currency ADREMICMSRETEN;
    Currency VICMSMONORETEN;
    double QBCMONORET = 0;
    Currency ADREMICMSRET;
    Currency VICMSMONORET;
    Currency VICMSMONOOP;
    Currency VICMSMONODIF;
    int MOTREDADREM = 9;
    double PERCENTUAL_DESTINO = 0;
    double PERCENTUAL_INDICE_MISTURA = 0;
    std::int64_t CODIGO_PRODUTO_ANP = 0;

    // The release boxes, 1 = checked.
    std::array<int, QuantidadeLiberacoes> liberado{};
    bool Liberado(Liberacao caixa) const { return liberado[static_cast<int>(caixa)] == 1; }
    void Libera(Liberacao caixa, bool marcada) { liberado[static_cast<int>(caixa)] = marcada ? 1 : 0; }
};

// The invoice header values the engine reads.
struct CabecalhoNota {
    Currency TOTAL_PRODUTOS;
    Currency VALOR_SERVICO;
    Currency DESCONTOS;
    Currency DESPESAS_ACESSORIAS;
    Currency FRETE;
    int LIMINAR_EXCLUIR_ICMS_BASE_PIS = 0;
    // Relief
    std::string SUFRAMA;
    int DATA_ENTRADA = 0;                    // days since an epoch; only compared
    int DATA_VALIDADE_SUFRAMA = 0;
    int ORGAO_PUBLICO = 0;
    int EXIGE_BENEFICIO_FISCAL_ICMS = 0;
    int SOLICITAR_BOLETIM_OCORRENCIA = 0;
};

// One row of TORKA_FIS.SITUACAO_TRIBUTARIA (ICMS); a code without a row reads
// as a row of zeros (cadastrada false).
struct SituacaoIcms {
    bool cadastrada = false;
    int CODIGO_TIPO_TRIBUTACAO = 0;
    int CODIGO_TIPO_REDUCAO = 0;
    int SUBSTITUICAO_TRIBUTARIA = 0;
    int DIFERIMENTO = 0;
    int TRIBUTACAO_MONOFASICA = 0;
};

// One row of TORKA_FIS.SITUACAO_TRIBUTARIA_IPI.
struct SituacaoIpi {
    bool cadastrada = false;
    int CODIGO_TIPO_TRIBUTACAO = 0;
    char OPERACAO = 0;                       // 'E' entry codes
    int TRIBUTADO_ALIQUOTA_ZERO = 0;
};

// One row of TORKA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS.
struct SituacaoPisCofins {
    bool cadastrada = false;
    int CODIGO_TIPO_TRIBUTACAO = 0;
    int INCIDE_CUSTO_MEDIO = 0;
    char OPERACAO = 0;
    int TRIBUTADO_ALIQUOTA_ZERO = 0;
    int PERMITE_PESSOA_FISICA = 0;
    double ALIQ_PIS_NAO_CUMULATIVO = 0;
    double ALIQ_PIS_CUMULATIVO = 0;
    double ALIQ_COFINS_NAO_CUMULATIVO = 0;
    double ALIQ_COFINS_CUMULATIVO = 0;
    int POSSUI_EXCECAO_BASE_PIS_COFINS = 0;
    int DEDUZ_ICMS_BASE_PIS = 0;
    int DEDUZ_ICMS_BASE_COFINS = 0;
    int DEDUZ_FECP_BASE_PIS = 0;
    int DEDUZ_FECP_BASE_COFINS = 0;
};

// The register rows of the item's three codes.
struct Situacoes {
    SituacaoIcms icms;
    SituacaoIpi ipi;
    SituacaoPisCofins pisCofins;
};

// The company's PIS/COFINS settings (TORKA_FIS.EMPRESA).
struct EmpresaPisCofins {
    int INCIDENCIA_TRIB_PIS_COFINS = 1;      // null reads as 1, non-cumulative
    int DEDUZ_ICMS_PIS = 0;
    int DEDUZ_ICMS_COFINS = 0;
    int DEDUZ_FECP_BASE_PIS = 0;
    int DEDUZ_FECP_BASE_COFINS = 0;
};

// What the invoice editor and the item editor know beside the row.
struct ContextoEditor {
    int vnotaTransferenciaICMS = 0;          // 1 = an ICMS transfer invoice
    int V_PossuiRegimeEspecial = 0;          // 1 = the company has a special ICMS regime
    bool emEdicao = true;                    // the item row is in edit or insert state
    bool inserindo = false;                  // insert state (a new item)
    std::string tipoNaturezaCfop;            // TIPO_NATUREZA of the item's CFOP
    double aliquotaDigitada = 0;             // the last rate typed in the ICMS rate edit
    std::string formaCalculoDifal = "U";     // RetornaFormaCalculoDifal for the item
    bool produtoMonofasico = false;          // TributacaoMonofasicaProduto = 1
    double quantidadeTributavel = 0;         // QuantidadeUnidadeTributavel of the item
    EmpresaPisCofins empresa;
};

// What a computation needs: the row, the header, the registers, the editor.
struct EntradaTributos {
    ItemTributos item;
    CabecalhoNota cabecalho;
    Situacoes situacoes;
    ContextoEditor editor;
};

// A computation the data cannot give (a division by zero): the column that
// holds the zero or the limit, and what could not be worked out. Both texts
// are static.
struct Recusa {
    const char* campo = nullptr;
    const char* calculo = nullptr;
    explicit operator bool() const { return campo != nullptr; }
};

// The outcome of a computation: the item's new values, the state of the
// screen's controls and, when the data forbade it, the refusal (the item is
// then returned as it came in).
struct ResultadoTributos {
    ItemTributos item;
    EstadoTela tela;
    Recusa recusa;
};

} // namespace torka::purchasing::taxes
