#include "edoc/server/nfe/OperacoesNFe.h"

#include "edoc/server/U_eDoc.h"
#include "edoc/server/nfe/TX2NFe.h"
#include "platform/ui/Dialogs.h"

namespace torka::edoc {

namespace {

bool paginaDeNFe(TF_eDoc& t)
{
    return !t.abaCTeAtiva() && !t.abaMDFeAtiva() && !t.abaNFSeAtiva();
}

} // namespace

std::unique_ptr<EnvioNFe> EnvioNFeDaTela(TF_eDoc& t)
{
    auto envio = std::make_unique<EnvioNFe>(
        t.cliente, [&t](const QString& texto, const QColor& cor) { t.exibirLog(texto, cor); },
        [](const QString& texto) { ui::MessageDlg(texto, ui::MsgDlgType::Warning, ui::mbOK); });
    envio->modo = t.formaEmissaoNFe();
    envio->paginaRomaneio = t.abaRomaneioVisivel();
    envio->paginaOrdemCompra = t.abaOrdemCompraVisivel();
    envio->validarRegraTransportadora = validarRegraTransportadora;
    envio->gerarTX2NFe = [](double nota, QStringList& lote) { gerarTX2NFe(nota, lote); };
    envio->atualizarNumeroDocumento = [&t](db::Dataset& linha) { t.atualizarNumeroDocumento(linha); };
    envio->reselecionarDocumentos = [&t](db::Dataset& selecao) { t.reselecionarDocumentos(selecao); };
    return envio;
}

void InstalaOperacoesNFe(TF_eDoc& t)
{
    t.Operacoes.envia = [](TF_eDoc& tela) {
        if (!paginaDeNFe(tela))
            return;
        db::Query* selecao = tela.selecionarNFe();
        EnvioNFeDaTela(tela)->enviarNFeFacade(*selecao);
    };
    t.Operacoes.resolve = [](TF_eDoc& tela) {
        if (!paginaDeNFe(tela))
            return;
        db::Query* selecao = tela.selecionarNFe();
        EnvioNFeDaTela(tela)->resolverNFeFacade(*selecao);
    };
}

} // namespace torka::edoc
