/*
 * Gives a manager screen its operations on service invoices: send, resolve, e-mail resend, XML
 * export, PDF download and printing at the server. Send, resolve and the handle lookup go through
 * an EnvioNFSe that envio() builds for that one call, while the others use the same client
 * directly. The caller fills in city, CNPJ, settings and callbacks before the first operation. A
 * resend runs the check, the confirmation and then one pass over the rows, with one post for each
 * address.
 */
#include "edoc/server/nfse/ServicoNFSe.h"

#include "core/U_CodificaURL.h"
#include "core/U_Rotinas.h"
#include "edoc/server/CaminhosManager.h"
#include "edoc/server/RespostasManager.h"
#include "edoc/server/TX2.h"
#include "edoc/server/cancelamento/ArquivosNFe.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"


#include <utility>

namespace torka::edoc {

namespace {

QString campoNFSe(db::Dataset& q, const char* nome) { return q.FieldByName(QString::fromLatin1(nome)).AsString(); }

} // namespace

ServicoNFSe::ServicoNFSe(ClienteManager& cliente, Log log, Aviso aviso)
    : cliente_(cliente), log_(std::move(log)), aviso_(std::move(aviso))
{
}

// The edoc:: prefix is needed: inside the class the bare name would find this member, not the free
// function.
QStringList ServicoNFSe::gerarNFSe(double idNota) { return edoc::gerarNFSe(idNota, cidade, configuracao, impressora); }

// The sender is filled from the fields as they stand now, so a later change does not reach it. Its
// RPS callback holds this service by pointer, so it must not outlive the service; the callers here
// drop it when their statement ends.
std::unique_ptr<EnvioNFSe> ServicoNFSe::envio()
{
    auto e = std::make_unique<EnvioNFSe>(cliente_, log_, aviso_);
    e->cidade = cidade;
    e->cnpj = cnpj;
    e->leiauteMunicipal = configuracao.leiauteMunicipal(cidade);
    e->cidadeResolve = configuracao.cidadeResolve;
    e->cidadeDescarte = configuracao.cidadeDescarte;
    e->gerarNFSe = [this](double nota, QStringList& lote) { lote << gerarNFSe(nota); };
    e->informarChaveNFSe = informarChaveNFSe;
    e->atualizarNumeroDocumento = atualizarNumeroDocumento;
    e->reselecionarDocumentos = reselecionarDocumentos;
    e->atualizarStatus = atualizarStatus;
    e->boletosAposEnvio = boletosAposEnvio;
    return e;
}

void ServicoNFSe::enviarNFSe(db::Dataset& selecao) { envio()->enviarNFSe(selecao); }

void ServicoNFSe::resolverNFSe(db::Dataset& selecao) { envio()->resolverNFSe(selecao); }

QString ServicoNFSe::buscarHandleNFSe(double idNota) { return envio()->consultarHandleNFSe(idNota); }

// One unfit row refuses the whole selection: with notes 10 (A), 11 (D) and 12 (C) the warning
// names 11 and nothing is sent. The walk starts at the current row, so the selection must come
// freshly opened or rewound, and it is left at Eof.
bool ServicoNFSe::verificaSelecaoReenviarEmailNFSe(db::Dataset& selecao)
{
    QStringList recusadas;
    int linhas = 0;
    for (; !selecao.Eof(); selecao.Next(), ++linhas) {
        const QString s = campoNFSe(selecao, "SITUACAO");
        if (!s.startsWith(QLatin1Char('A')) && !s.startsWith(QLatin1Char('C')))
            recusadas << campoNFSe(selecao, "NUMERO_DOCUMENTO");
    }
    if (!recusadas.isEmpty()) {
        aviso_(QStringLiteral("Para a(s) NFSe(s) ") + recusadas.join(QLatin1Char(',')) +
               QStringLiteral(" selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de NFSes "
                              "Autorizadas ou Canceladas! "));
        return false;
    }
    if (linhas == 0) {
        aviso_(QStringLiteral("Atenção! Selecione uma NFS-e para prosseguir! "));
        return false;
    }
    return true;
}

void ServicoNFSe::gerenciaReenvioemailsNFSe(db::Dataset& selecao)
{
    if (!verificaSelecaoReenviarEmailNFSe(selecao))
        return;
    // Without a confirmation callback the resend goes ahead unasked.
    if (confirma && !confirma(QStringLiteral("Deseja reenviar o email da NFS-e?")))
        return;
    gerenciaEnvioemailsNFSe(selecao);
}

void ServicoNFSe::gerenciaEnvioemailsNFSe(db::Dataset& selecao)
{
    log_(QString(), Qt::black);
    if (habilitarBotoes)
        habilitarBotoes(false);
    try {
        // First is needed because the check leaves the selection at Eof; without it a resend would
        // send nothing.
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            const double nota = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat();
            const Destinatario d = destinatarioDaLinha(selecao, nota);
            enviarEmailNFSe(nota, d.nome, campoNFSe(selecao, "NUMERO_DOCUMENTO"), d.entidade);
        }
    } catch (...) {
        // An exception that enviarEmailNFSe does not absorb still gives the buttons back before it
        // goes on to the caller.
        if (habilitarBotoes)
            habilitarBotoes(true);
        throw;
    }
    if (habilitarBotoes)
        habilitarBotoes(true);
}

// An Exception is logged in red and not passed on: the remaining addresses of this note are
// skipped, but the caller goes on to the next note.
void ServicoNFSe::enviarEmailNFSe(double idNota, const QString& nomeDestinatario, const QString& numeroDocumento,
                              double idEntidade)
{
    try {
        const QString assunto = QStringLiteral("Envio de Nota de Serviço Eletronica - ") + numeroDocumento;
        const QString texto =
            QStringLiteral("Segue em anexo o XML e o PDF da Nota de Servico Eletronica, numero documento: ") + numeroDocumento;
        log_(QStringLiteral("Configurando envio de email..."), Qt::black);
        log_(QStringLiteral("Carregando parâmetros..."), Qt::black);
        db::Query q;
        q.SQL().SetText(QStringLiteral("SELECT E.EMAIL FROM TORKA_VEN.ENTIDADE_EMAIL E WHERE E.ID_ENTIDADE = :ID_ENTIDADE "
                                       "AND E.TIPO_MAIL = 'FA' ORDER BY E.ID_ENTIDADE_EMAIL"));
        q.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(idEntidade);
        q.Open();
        // A recipient without an address costs neither a handle lookup nor a post.
        if (q.Eof()) {
            log_(QStringLiteral("Não existe email cadastrado para destinatário: ") + nomeDestinatario + QStringLiteral(", nota :") +
                     numeroDocumento,
                 Qt::red);
            return;
        }
        // The handle is looked up again for each address, so a note with three addresses takes
        // three lookups and three posts.
        for (; !q.Eof(); q.Next()) {
            // Each value on one line, as every value of the server's field lists.
            const QStringList campos{QStringLiteral("EmailTomador=") + ValorTX2(q.Fields(0).Value()),
                                     QStringLiteral("Handle=") + ValorTX2(Variant(buscarHandleNFSe(idNota))),
                                     QStringLiteral("CNPJ=") + cnpj,
                                     QStringLiteral("NomeCidade=") + ValorTX2(Variant(cidade)),
                                     QStringLiteral("Assunto=") + ValorTX2(Variant(assunto)),
                                     QStringLiteral("Texto=") + ValorTX2(Variant(texto))};
            log_(QStringLiteral("Enviando email..."), Qt::black);
            const QString resposta =
                cliente_.PostCorpo(MontaCaminho("email", kTipoNFSe), CodificaURL(campos.join(QStringLiteral("\r\n"))));
            log_(QStringLiteral("Recuperando retorno..."), Qt::black);
            // Checked before the success line: a reply that raises here goes to the handler below
            // and is not logged as sent.
            validaException(resposta, cliente_.delimitador());
            // A reply of "OK,Enviado" is logged as "Enviado! Nota: 15 ! Destinatário :" and the
            // name.
            log_(QString(resposta).remove(QStringLiteral("OK,")).trimmed() + QStringLiteral("! Nota: ") + numeroDocumento +
                     QStringLiteral(" ! Destinatário :") + nomeDestinatario,
                 Qt::darkGreen);
        }
    } catch (const Exception& e) {
        if (habilitarBotoes)
            habilitarBotoes(true);
        log_(e.Message(), Qt::red);
    }
}

// On failure the user sees the dialog here and the caller gets a new exception with the same text,
// so showing it again would repeat the message.
QString ServicoNFSe::exportarXmlNFSe(double idNota, const QString& pasta)
{
    try {
        log_(QStringLiteral("Recuperando XML"), Qt::black);
        // The itemised layout's municipality, as the server knows it; any other company asks by
        // its own city.
        const QString municipio = configuracao.leiauteMunicipal(cidade) ? configuracao.municipioEspecial : cidade;
        return ExportaXmlNFSe(cliente_, municipio, cnpj, idNota, pasta);
    } catch (const Exception& e) {
        const QString texto = QStringLiteral("Problemas ao exportar XML!\r") + e.Message();
        ui::MessageDlg(texto, ui::MsgDlgType::Error, ui::mbOK);
        if (habilitarBotoes)
            habilitarBotoes(true);
        throw Exception(texto);
    }
}

QString ServicoNFSe::baixarPdfNFSe(const QString& numero, const QString& serie, const QString& chave)
{
    return BaixaPdfNFSe(cliente_, cidade, numero, serie, chave);
}

// The reply serves as a check alone: an error raised from it reaches the caller, and success is
// neither logged nor shown here.
void ServicoNFSe::imprimirNFSeServidor(const QString& numero, const QString& serie, const QString& chave)
{
    validaException(cliente_.Get(MontaCaminho("imprimeNFSeServidor", kTipoNFSe,
                                              {{QStringLiteral("cidade"), cidade},
                                               {QStringLiteral("numero"), numero},
                                               {QStringLiteral("serie"), serie},
                                               {QStringLiteral("chave"), chave}})),
                    cliente_.delimitador());
}

} // namespace torka::edoc
