#include "edoc/kit/facades/FacadesKit.h"

#include "edoc/kit/nfse/NFSeKit.h"
#include "platform/db/Dataset.h"
#include "platform/edoc_kit/TspdNFe.h"
#include "platform/values/Exceptions.h"

#include <utility>

namespace torka::edoc {

FacadesKit::FacadesKit(TelaFacades tela, ImpressaoKit& impressao, GerenciadoresKit& gerenciadores, NFSeKit& nfse,
                       edoc_kit::TspdNFe& nfe)
    : tela_(std::move(tela)), impressao_(impressao), gerenciadores_(gerenciadores), nfse_(nfse), nfe_(nfe)
{
}

void FacadesKit::naoConectado(const char* oque) { tela_.log(QString::fromUtf8(oque) + QStringLiteral(": não conectado."), Qt::black); }

bool FacadesKit::documentoRecebido(OperacaoRecebido operacao)
{
    if (!tela_.modoRecebido || !tela_.modoRecebido())
        return false;
    if (gerenciaNotaDestinada)
        gerenciaNotaDestinada(operacao);
    else
        naoConectado("Documento recebido");
    return true;
}

bool FacadesKit::verifica(const std::function<bool(db::Dataset&)>& verificacao, db::Dataset& selecao)
{
    if (verificacao)
        return verificacao(selecao);
    naoConectado("Verificação do MDF-e");
    return false;
}

void FacadesKit::habilitar(bool h)
{
    if (tela_.habilitarBotoes)
        tela_.habilitarBotoes(h);
}

db::Dataset* FacadesKit::selecao(TipoAba tipo)
{
    switch (tipo) {
    case TipoAba::MDFe:
        return tela_.selecionarMDFe ? tela_.selecionarMDFe() : nullptr;
    case TipoAba::CTe:
        return tela_.selecionarCTe ? tela_.selecionarCTe() : nullptr;
    case TipoAba::NFSe:
        return tela_.selecionarNFSe();
    case TipoAba::NFe:
        break;
    }
    return tela_.selecionarNFe();
}

void FacadesKit::imprimeFacade()
{
    try {
        if (documentoRecebido(OperacaoRecebido::Imprimir))
            return;
        const TipoAba tipo = tela_.tipoAba();
        db::Dataset* s = selecao(tipo);
        if (!s)
            return naoConectado(tipo == TipoAba::MDFe ? "Seleção de MDF-e" : "Seleção de CT-e");
        switch (tipo) {
        case TipoAba::MDFe:
            return impressao_.imprimirMDFe(*s);
        case TipoAba::CTe:
            return impressao_.imprimirCTe(*s);
        case TipoAba::NFSe:
        case TipoAba::NFe:
            return impressao_.imprimirNFe(*s, tipo == TipoAba::NFSe);
        }
    } catch (const std::exception& e) {
        habilitar(true);
        tela_.log(QString::fromUtf8(e.what()), Qt::red);
    }
}

void FacadesKit::previewFacade()
{
    try {
        if (documentoRecebido(OperacaoRecebido::Visualizar))
            return;
        const TipoAba tipo = tela_.tipoAba();
        db::Dataset* s = selecao(tipo);
        if (!s)
            return naoConectado(tipo == TipoAba::MDFe ? "Seleção de MDF-e" : "Seleção de CT-e");
        switch (tipo) {
        case TipoAba::MDFe:
            previewMDFe ? previewMDFe() : naoConectado("Visualização do DAMDFE");
            return;
        case TipoAba::CTe:
            impressao_.previewCTe(*s);
            return;
        case TipoAba::NFSe:
            impressao_.previewNFSe(*s);
            return;
        case TipoAba::NFe:
            impressao_.previewNFe(*s);
            return;
        }
    } catch (const std::exception& e) {
        habilitar(true);
        tela_.log(QString::fromUtf8(e.what()), Qt::red);
    }
}

void FacadesKit::exportarXmlFacade()
{
    if (documentoRecebido(OperacaoRecebido::Exportar))
        return;
    try {
        const TipoAba tipo = tela_.tipoAba();
        db::Dataset* s = selecao(tipo);
        if (!s)
            throw Exception(QStringLiteral("Seleção do documento não conectada."));
        bool ok = false;
        s->First();
        if (tipo == TipoAba::MDFe)
            ok = verifica(verificaExportacaoMDFe, *s);
        else if (tipo == TipoAba::CTe)
            ok = verificaSelecaoExportaXMLCTe(*s, tela_.aviso);
        else
            ok = verificaSelecaoExportaXml(*s, tela_.aviso);
        if (!ok)
            throw Exception(QStringLiteral("Seleção não permitida para exportação."));
        if (!tela_.confirma(QStringLiteral("Deseja realmente Exportar o XML?")))
            return;
        habilitar(false);
        const QString pasta = tela_.escolherPasta ? tela_.escolherPasta() : QString();
        if (!pasta.isEmpty()) {
            if (tela_.limparLog)
                tela_.limparLog();
            gerenciadores_.gerenciaExportacao(*s, pasta, tipo);
            tela_.log(QString(), Qt::darkGreen);
            tela_.log(QStringLiteral("Xml gerado com Sucesso no caminho: ") + pasta, Qt::darkGreen);
        }
    } catch (const std::exception& e) {
        tela_.log(QStringLiteral(" ") + QString::fromUtf8(e.what()), Qt::red);
    }
    habilitar(true);
}

void FacadesKit::reenviarEmailFacade()
{
    try {
        const TipoAba tipo = tela_.tipoAba();
        db::Dataset* s = selecao(tipo);
        if (!s) {
            naoConectado("Seleção do documento");
        } else if (tipo == TipoAba::MDFe) {
            s->First();
            if (verifica(verificaEmailMDFe, *s) && tela_.confirma(QStringLiteral("Deseja reenviar o email da MDFe?"))) {
                tela_.limparLog();
                habilitar(false);
                reenviarEmailMDFe ? reenviarEmailMDFe(*s) : naoConectado("E-mail do MDF-e");
            }
        } else if (tipo == TipoAba::CTe) {
            s->First();
            if (verificaSelecaoReenviarEmailCTe(*s, false, tela_.aviso) &&
                tela_.confirma(QStringLiteral("Deseja reenviar o email da CTe?"))) {
                tela_.limparLog();
                habilitar(false);
                gerenciadores_.gerenciaReenvioEmailsCte(*s, false);
            }
        } else if (tipo == TipoAba::NFSe) {
            s->First();
            nfse_.gerenciaReenvioemailsNFSe(*s);
        } else {
            s->First();
            if (verificaSelecaoReenviarEmail(*s, false, tela_.aviso) &&
                tela_.confirma(QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?"))) {
                tela_.limparLog();
                habilitar(false);
                gerenciadores_.gerenciaReenvioemails(*s, false);
            }
            if (tela_.enviarEmailBoleto && tela_.enviarEmailBoleto() &&
                tela_.confirma(QStringLiteral("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?"))) {
                tela_.limparLog();
                habilitar(false);
                reenviarEmailBoletos ? reenviarEmailBoletos(*s) : naoConectado("E-mail dos boletos");
            }
        }
    } catch (const std::exception& e) {
        tela_.log(QString::fromUtf8(e.what()), Qt::red);
    }
    habilitar(true);
}

void FacadesKit::cancelarFacade()
{
    const TipoAba tipo = tela_.tipoAba();
    try {
        db::Dataset* s = selecao(tipo);
        QString tipoNota = QStringLiteral("0");
        if (!s) {
            naoConectado("Seleção do documento");
        } else if (tipo == TipoAba::MDFe) {
            s->First();
            if (verifica(verificaCancelamentoMDFe, *s) &&
                tela_.confirma(QStringLiteral("Deseja realmente Cancelar esta(s) MDFe(s)?"))) {
                tela_.limparLog();
                habilitar(false);
                cancelarMDFe ? cancelarMDFe(*s) : naoConectado("Cancelamento do MDF-e");
            }
        } else if (tipo == TipoAba::CTe) {
            s->First();
            if (tela_.verificaCancelamentoCTe(*s, tipoNota) &&
                tela_.confirma(QStringLiteral("Deseja realmente Cancelar esta(s) CTe(s)?"))) {
                tela_.limparLog();
                habilitar(false);
                try {
                    gerenciadores_.gerenciaCancelamentoCTe(*s, tipoNota);
                } catch (...) {
                    seguroCancelamentoCTe ? seguroCancelamentoCTe(*s) : naoConectado("Seguro do CT-e cancelado");
                    throw;
                }
                // The insurer hears of every CT-e of the run, also after a failure.
                seguroCancelamentoCTe ? seguroCancelamentoCTe(*s) : naoConectado("Seguro do CT-e cancelado");
            }
        } else {
            s->First();
            if (tela_.verificaCancelamento(*s, tipoNota) &&
                tela_.confirma(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"))) {
                tela_.limparLog();
                habilitar(false);
                gerenciadores_.gerenciaCancelamento(*s, tela_.utilizaNFe ? tela_.utilizaNFe() : true, tipoNota);
                if (tela_.utilizaMonitoramento && tela_.utilizaMonitoramento())
                    cancelarMonitoramentoViagem ? cancelarMonitoramentoViagem(*s)
                                                : naoConectado("Cancelamento do monitoramento da viagem");
                if (tipo == TipoAba::NFe && tela_.mostrarGrupoCancelamento)
                    tela_.mostrarGrupoCancelamento();
            }
        }
    } catch (const std::exception& e) {
        if (tela_.reselecionar)
            tela_.reselecionar(tipo);
        tela_.log(QString(), Qt::red);
        tela_.log(QString::fromUtf8(e.what()), Qt::red);
    }
    habilitar(true);
}

void FacadesKit::inutilizarFacade()
{
    const TipoAba tipo = tela_.tipoAba();
    if (tipo == TipoAba::MDFe) {
        tela_.mensagem(QStringLiteral("Falta Desenvolver!"), ui::MsgDlgType::Warning);
        return;
    }
    if (tipo == TipoAba::CTe) {
        tela_.mensagem(QStringLiteral("A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para ambientes de "
                                   "produção o serviço de Inutilização de CT-e será desativado pela SEFAZ conforme Norma "
                                   "Técnica 2023.001"),
                       ui::MsgDlgType::Error);
        return;
    }
    if (!tela_.abrirInutilizacao)
        return naoConectado("Inutilização");
    tela_.abrirInutilizacao(tipo == TipoAba::NFSe,
                            [this](const QString& ano, const QString& cnpj, const QString& modelo, const QString& serie,
                                   const QString& inicial, const QString& final, const QString& justificativa) {
                                return InutilizarNFe(ano, cnpj, modelo, serie, inicial, final, justificativa)
                                    .retorno_completo;
                            });
}

edoc_kit::TRetornoManager FacadesKit::InutilizarNFe(const QString& aAno, const QString& aCNPJCPF, const QString& aModelo,
                                                    const QString& aSerie, const QString& aNFIni, const QString& aNFFin,
                                                    const QString& aJustificativa)
{
    const QString xml = nfe_.InutilizarNF(QString(), aAno, aCNPJCPF, aModelo, aSerie, aNFIni, aNFFin, aJustificativa);
    edoc_kit::TRetornoManager r;
    edoc_kit::LeRetornoInutilizacao(xml, r);
    r.retorno_completo = xml;
    return r;
}

} // namespace torka::edoc
