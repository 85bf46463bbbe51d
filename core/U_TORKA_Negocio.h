// Business lookups and checks of the global routine unit that several
// subsystems share: the company's name, logo and line of business, tax rules
// of a tax situation or a product, the active flags of entities, order
// categories and export layouts, the client's region, the payable due-date
// release and the receivable title number computed by database packages, the
// taxpayer-query switches, the boleto homologation of an account, the CT-e
// invoicing right of the user and whether an outside API is configured.
//
// Each routine follows the rules of U_TORKA: its own query on "Data_Base",
// every value bound as a parameter, nothing cached, database errors propagate
// unless a routine says otherwise. Message boxes go through the dialog service
// of platform/ui.
#pragma once

#include "platform/values/DateTime.h"

#include <QString>
#include <memory>

class QImage;

namespace torka {

// --- company -------------------------------------------------------------------

// "<Todas>" for a code of 0 or less (no query); otherwise RAZAO_SOCIAL of
// TORKA_FIS.EMPRESA in capitals (only a-z change); empty when there is no such company.
QString RetornaNomeEmpresa(double CodigoEmpresa);
// The LOGOTIPO of the session's current company as a new picture; nullptr when
// there is no row, the logo is Null or cannot be read, or anything fails.
std::unique_ptr<QImage> RetornaLogotipoEmpresa();
// RAMO_ATIVIDADE of the company; empty when there is no row.
QString RetornaRamoAtividade(double CodigoEmpresa);

// --- tax rules -------------------------------------------------------------------

// The edit control HabilitaDiferimento switches (a data-aware edit on screens).
class EditDiferimento {
public:
    enum class Cor { Branco, Menu };
    virtual ~EditDiferimento() = default;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetColor(Cor cor) = 0;
    // Sets the edit's field to 0.
    virtual void ZeraCampo() = 0;
};

// Diferimento -1 with a code: read "diferimento" of the tax situation (a code
// without a row raises EConvertError, Null into an integer). Diferimento 1:
// the edit is enabled and white; any other value: disabled, menu-coloured and
// its field set to 0.
void HabilitaDiferimento(const QString& CodigoSituacaoTributaria, EditDiferimento& Edit, int Diferimento);
// The tax situation is marked single-phase (nvl(tributacao_monofasica,0) = 1),
// the code has at least 3 characters and its last two read as 2, 15, 53 or 61.
bool TributacaoMonofasicaCST(const QString& CodigoSituacaoTributaria);
// torka_ven.pkg_produto_origem_combustivel.produto_tributacao_monofasica of the
// product and kind; 0 when there is no answer.
int TributacaoMonofasicaProduto(const QString& Tipo, double SequencialProduto);
// unidade_tributavel of the product's fiscal classification; empty when none.
QString UnidadeTributavelProduto(double SequencialProduto);
// adrem_icms of the fuel row valid on the entry date (date part; a missing
// start or end is open) and indice_mistura of the material's product; both 0
// when there is no such row.
void RetornaAdRemIcms(double& AdRemIcms, double& IndiceMistura, double CodigoMaterial, DateTime DataEntrada);

// --- entities, categories, layouts, regions --------------------------------------

// "ativa" of the entity; 0 when there is no row.
int EntidadeAtiva(double IdEntidade);
// True for 0 (no query). A category with Ativa 0 shows the error box
// "Atenção! Esta categoria está desativada!", a missing one the warning
// "Categoria não cadastrada!" (caption "Atenção"); both give False.
bool VerificaCategoriaPedido(double SequencialCategoriaPedido);
// "ativo" of the export layout; 0 when there is no row.
double LayoutExportacaoAtivo(double IdLayoutExp);
// codigo_regiao_uf of the client's state; empty when the client has no state
// (blank after trimming) or either row is missing.
QString RetornaRegiaoCliente(double CodigoCliente);

// --- titles --------------------------------------------------------------------

// "liberacao" of torka_fin.pkg_titulo_pagar.LiberacaoVencimentoPagar.
int VerificaLiberacaoVencimento(const QString& NumeroTitulo, const QString& UsuarioLiberado,
                                double CodigoEmpresa, double CodigoFornecedor, DateTime DataVencimento);
// "retorno" of torka_fin.pkg_titulo_receber.formatanumerotituloreceber; a
// failing statement raises its error.
QString FormataNumeroTitulo(const QString& NumeroTitulo, const QString& Separador, const QString& Formato,
                            double CodigoEmpresa, double Parcela);

// --- taxpayer query ---------------------------------------------------------------

// False only when the entity's ignorar_consulta_sefaz is non-zero and the id is
// not 0; True otherwise (also without such an entity).
bool ConsultaSefazEntidade(double IdEntidade);
// The operation's switch of TORKA_VEN.PARAMETROS for the company (0: the
// session's company) is 1 and ConsultaSefazEntidade agrees; False for an
// unknown operation.
bool ConsultaSefazHabilitada(const QString& Operacao, double CodigoEmpresa, double IdEntidade);

// --- checks ----------------------------------------------------------------------

// A homologation row exists for the collection kind and the account. Without
// one and with Avisa, warns that boletos of the account cannot be issued.
bool VerificaHomologacaoBoleto(const QString& Conta, bool Avisa, double SequencialContaCorrente,
                               double IdEspecieCobranca);
// The database user may invoice CT-e (nvl(cte_permitir_faturar,1) of its
// employee row); otherwise (also without a row) warns and raises the silent
// abort (torka::EAbort).
void VerificaPermissaoFaturarCTe();
// A resource named NomeRecurso (letter case ignored) belongs to an API whose
// name contains NomeApi (letter case ignored) and whose url is not Null.
bool IntegracaoApiConfigurada(const QString& NomeApi, const QString& NomeRecurso);

} // namespace torka
