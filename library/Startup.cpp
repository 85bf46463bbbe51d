// The start-up block of libtorka.so: runs when the host loads the library, and
// the release at unload of what LibExit leaves to the application object.
#include "core/FuncoesSql.h"
#include "core/U_Biblioteca.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "core/forms/C_PesquisaGlobal2.h"
#include "core/forms/C_PesquisaGlobal5.h"
#include "core/forms/C_PesquisaGlobal5Report.h"
#include "core/forms/U_Erro.h"
#include "core/reports/PlanilhaXlsx.h"
#include "finance/boletos/engine/gbRegistroClasses.h"
#include "finance/collection_files/ArquivosCobranca.h"
#include "finance/payables/children/PaginasFilhasTituloPagar.h"
#include "finance/payables/views/AbaHistoricoPagamento.h"
#include "finance/payables/views/FuncoesRecibo.h"
#include "finance/payables/views/U_Titulo_Pagar_DataPagamento.h"
#include "edoc/frame/U_ControleTipoDocumento.h"
#include "edoc/frame/auxiliares/U_CartaCorrecaoEletronica.h"
#include "edoc/frame/auxiliares/TelasAuxiliaresManager.h"
#include "edoc/frame/auxiliares/U_SEFAZ.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/server/U_eDoc.h"
#include "purchasing/invoices/ConsultaEventosServidor.h"
#include "purchasing/invoices/AberturaNotaEntrada.h"
#include "purchasing/invoices/taxes/PkgItemEntrada.h"
#include "registry/entities/carriers/ComunicacaoPamCard.h"
#include "registry/entities/workers/PkgDireitosFuncionario.h"
#include "registry/entities/suppliers/AberturaFornecedor.h"
#include "registry/entities/suppliers/PkgGrupoFornecedor.h"
#include "registry/entities/clients/sales/InstalacaoEditoresComerciais.h"
#include "registry/postal/WS_CEP.h"
#include "services/transport/ClientesTransporte.h"
#include "integrations/soap/RegistroServicosSoap.h"

#include "platform/ui/Application.h"

#include <vector>

namespace {

// The start-up forms in their creation order: F_PesquisaGlobal,
// F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobal5Report and F_Erro
// (whose synchronisation installs its Translate as the exception handler of
// the library's screens, taken out again at LibExit). Each joins this list
// with FormularioInicialDe as its screen is built. LibExit frees every one of
// them, the multi-select dialog too: its query keeps a statement prepared on
// the host's session, which the host may close once LibExit has returned.
std::vector<torka::FormularioInicial> formulariosIniciais()
{
    return {
        torka::FormularioInicialDe(QStringLiteral("F_PesquisaGlobal"), torka::forms::F_PesquisaGlobal),
        torka::FormularioInicialDe(QStringLiteral("F_PesquisaGlobal2"), torka::forms::F_PesquisaGlobal2),
        torka::FormularioInicialDe(QStringLiteral("F_PesquisaGlobal5"), torka::forms::F_PesquisaGlobal5),
        torka::FormularioInicialDe(QStringLiteral("F_PesquisaGlobal5Report"), torka::forms::F_PesquisaGlobal5Report),
        torka::FormularioInicialDe(QStringLiteral("F_Erro"), torka::forms::F_Erro, true,
                                   torka::forms::InstalaTratadorDeExcecoes,
                                   torka::forms::RemoveTratadorDeExcecoes),
    };
}

__attribute__((constructor)) void carregaBiblioteca()
{
    // The SOAP client units first: the transport service's interfaces and types.
    torka::transport::RegistraTransporte();
    torka::registry::pamcard::RegistraPamCard();
    torka::boletos::RegistrarClassesBancos();
    torka::cobranca::RegistrarArquivosCobrancaBancos();
    torka::payables::InstalaFilhosTituloPagar();
    torka::payables::views::InstalaAbaHistoricoPagamento();
    torka::payables::views::InstalaReciboTitulosPagar();
    torka::purchasing::InstalaNotasEntrada();
    torka::edoc::InstalaGerenciadorEdocServidor();
    torka::edoc::InstalaGerenciadorEdocNativo();
    torka::edoc::InstalaTelasAuxiliaresManager();
    torka::edoc::InstalaConsultaEventosServidor();
    torka::edoc::InstalaSefaz();
    torka::edoc::InstalaCartasCorrecao();
    torka::purchasing::taxes::DefinePkgItemEntrada();
    torka::registry::DefinePkgDireitosFuncionario();
    torka::registry::DefinePkgGrupoFornecedor();
    torka::registry::InstalaAberturaFornecedor();
    torka::reports::InstalaExportacaoDeGrades();
    torka::RegistraFuncoesSql();
    torka::payables::views::RegistraFuncoesRecibo();
    torka::integrations::soap::RegistraServicosSoap();
    torka::registry::postal::RegistraWSCep();
    torka::registry::sales::InstalaEditoresComerciaisCliente();
    torka::InicializaBiblioteca(formulariosIniciais());
}

__attribute__((destructor)) void descarregaBiblioteca()
{
    torka::FinalizaBiblioteca();
    // At process exit, with the library never unloaded, the platform's registries went
    // before this block: there is nothing left in them to take back.
    if (!torka::ui::Application::Existing())
        return;
    torka::RemoveFuncoesSql();
    torka::payables::views::RemoveFuncoesRecibo();
    torka::purchasing::RemoveNotasEntrada();
    torka::edoc::LiberaGerenciadoresEdoc();
    torka::edoc::InstalaGerenciadorServidor(nullptr);
    torka::edoc::RemoveConsultaEventosServidor();
    torka::edoc::InstalaSefaz(false);
    torka::edoc::InstalaCartasCorrecao(false);
    torka::purchasing::taxes::RemovePkgItemEntrada();
    torka::registry::RemovePkgDireitosFuncionario();
    torka::registry::RemovePkgGrupoFornecedor();
    torka::registry::RemoveAberturaFornecedor();
    torka::registry::sales::RemoveEditoresComerciaisCliente();
    torka::registry::postal::RemoveWSCep();
    torka::integrations::soap::RemoveServicosSoap();
    torka::registry::pamcard::RemovePamCard();
    torka::transport::RemoveTransporte();
}

} // namespace
