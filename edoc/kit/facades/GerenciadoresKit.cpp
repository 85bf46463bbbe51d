#include "edoc/kit/facades/GerenciadoresKit.h"

#include "core/U_Rotinas.h"
#include "edoc/kit/nfse/NFSeKit.h"
#include "edoc/server/ClienteManager.h"
#include "edoc/server/cancelamento/ArquivosNFe.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/db/Segredos.h"
#include "platform/edoc_kit/TspdCTe.h"
#include "platform/edoc_kit/TspdNFe.h"
#include "platform/system/SeloSegredo.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <utility>

namespace torka::edoc {

namespace {

QString textoGer(db::Dataset& q, const char* nome)
{
    const db::Field* f = q.FindField(QString::fromLatin1(nome));
    return f ? f->AsString() : QString();
}
double numeroGer(db::Dataset& q, const char* nome)
{
    const db::Field* f = q.FindField(QString::fromLatin1(nome));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// The XML as a file of the private temporary folder named after the key's digits.
QString xmlTemporario(const QString& chave, const QString& xml)
{
    return gravarXmlNaPasta(ClienteManager::GetNomeDiretorioTemp(), chave, xml);
}

// The service taker's entity and name by its role (0 sender ... 4 another taker).
std::pair<double, QString> tomador(db::Dataset& q)
{
    static const char* const kPapeis[] = {"REMETENTE", "EXPEDIDOR", "RECEBEDOR", "DESTINATARIO", "TOMADOR"};
    const int papel = static_cast<int>(numeroGer(q, "TOMADOR_PAPEL"));
    if (papel < 0 || papel > 4)
        return {0, QString()};
    const QByteArray prefixo(kPapeis[papel]);
    return {numeroGer(q, (prefixo + "_ID_ENTIDADE").constData()), textoGer(q, (prefixo + "_RAZAO_SOCIAL").constData())};
}

} // namespace

void configurarEmailKit(edoc_kit::TEmailSettings& s, int codigoEmpresa, const QString& endereco)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT SERVIDOR_SMTP, EMAIL_REMETENTE, PORTA_SMTP, USUARIO_AUT_SMTP, CODIGO_EMPRESA "
                                   "FROM TORKA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(codigoEmpresa);
    q.Open();
    if (q.Eof())
        throw Exception(QStringLiteral("Parâmetros de e-mail não cadastrados para a empresa ") + QString::number(codigoEmpresa));
    s.ServidorSmtp = q.Fields(0).AsString();
    s.EmailRemetente = q.Fields(1).AsString();
    s.Porta = static_cast<int>(q.Fields(2).AsInteger());
    s.Usuario = q.Fields(3).AsString();
    const QString selada =
        db::SegredoSelado(QStringLiteral("TORKA_NFE.PARAMETROS"), QStringLiteral("SENHA_EMAIL"), q.Fields(4).AsFloat());
    s.Senha = [selada] { return selada.isEmpty() ? QString() : system::AbreSegredo(selada, QStringLiteral("SENHA_EMAIL")); };
    s.EmailDestinatario = endereco;
    s.CC.clear();
    s.CCo.clear();
}

QStringList emailsEntidade(double idEntidade)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT EMAIL FROM TORKA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ID_ENTIDADE "
                                   "AND TIPO_MAIL = 'FA' ORDER BY ID_ENTIDADE_EMAIL"));
    q.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(idEntidade);
    QStringList lista;
    for (q.Open(); !q.Eof(); q.Next())
        lista << q.Fields(0).AsString().trimmed();
    return lista;
}

QString gravarXmlNaPasta(const QString& pasta, const QString& nome, const QString& xml)
{
    const QString digitos = SomenteNumeros(nome);
    if (digitos.isEmpty())
        throw Exception(QStringLiteral("Atenção! Documento sem chave de acesso: o XML não foi gravado."));
    const QString destino = QDir(pasta).filePath(digitos + QStringLiteral(".xml"));
    QSaveFile f(destino);
    const QByteArray bytes = xml.toUtf8();
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw Exception(QStringLiteral("Não foi possível gravar ") + destino + QStringLiteral(": ") + f.errorString());
    return destino;
}

GerenciadoresKit::GerenciadoresKit(Log log) : log_(std::move(log)) {}

void GerenciadoresKit::naoConectado(const char* oque)
{
    log_(QString::fromUtf8(oque) + QStringLiteral(": não conectado."), Qt::black);
}

void GerenciadoresKit::gerenciaCancelamento(db::Dataset& selecao, bool utilizaNFe, const QString& tipoNota)
{
    if (!dialogoCancelamento || !dialogoCancelamento(tipoNota))
        return;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const double id = numeroGer(selecao, "ID_NOTA_FISCAL");
        auto& cancela = utilizaNFe ? cancelarNFe : cancelarNFeBanco;
        if (cancela)
            cancela(id);
        else
            naoConectado(utilizaNFe ? "Cancelamento da NF-e pelo kit" : "Cancelamento da nota no banco de dados");
    }
}

void GerenciadoresKit::gerenciaCancelamentoCTe(db::Dataset& selecao, const QString& tipoNota)
{
    if (!dialogoCancelamento || !dialogoCancelamento(tipoNota))
        return;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        if (cancelarCTe)
            cancelarCTe(numeroGer(selecao, "ID_CTE"));
        else
            naoConectado("Cancelamento do CT-e pelo kit");
    }
}

QStringList GerenciadoresKit::gerenciaExportacao(db::Dataset& selecao, const QString& pasta, TipoAba tipo)
{
    QStringList gravados;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const QString chave = textoGer(selecao, "CHAVE_ACESSO");
        switch (tipo) {
        case TipoAba::MDFe:
            if (exportarXmlMDFe)
                gravados << exportarXmlMDFe(chave, pasta, textoGer(selecao, "ARQUIVO_MDFE"));
            else
                naoConectado("Exportação do XML do MDF-e");
            break;
        case TipoAba::CTe:
            gravados << exportarXmlCTe(chave, pasta, textoGer(selecao, "ARQUIVO_CTE"));
            break;
        case TipoAba::NFSe:
            gravados << nfse->exportarXmlNFSe(numeroGer(selecao, "ID_NOTA_FISCAL"), pasta);
            break;
        case TipoAba::NFe:
            gravados << exportarXmlNFe(chave, pasta, numeroGer(selecao, "ID_NOTA_FISCAL"));
            break;
        }
    }
    return gravados;
}

QString GerenciadoresKit::exportarXmlCTe(const QString& chave, const QString& pasta, const QString& xml)
{
    try {
        log_(QStringLiteral("Recuperando XML"), Qt::black);
        if (validaException)
            validaException(xml);
        return gravarXmlNaPasta(pasta, chave, xml);
    } catch (const Exception& e) {
        const QString t = QStringLiteral("Problemas ao exportar XML!\r") + e.Message();
        ui::MessageDlg(t, ui::MsgDlgType::Error, ui::mbOK);
        if (habilitarBotoes)
            habilitarBotoes(true);
        throw Exception(t);
    }
}

QString GerenciadoresKit::exportarXmlNFe(const QString& chave, const QString& pasta, double idNota)
{
    try {
        log_(QStringLiteral("Recuperando XML"), Qt::black);
        db::Query q;
        q.SQL().SetText(QStringLiteral("SELECT ARQUIVO_NFE FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"));
        q.ParamByName(QStringLiteral("ID")).SetAsFloat(idNota);
        q.Open();
        const QString xml = q.Eof() ? QString() : q.Fields(0).AsString();
        if (validaException)
            validaException(xml);
        return gravarXmlNaPasta(pasta, DigitosDaChave(chave), xml);
    } catch (const Exception& e) {
        const QString t = QStringLiteral("Problemas ao exportar XML!\r") + e.Message();
        ui::MessageDlg(t, ui::MsgDlgType::Error, ui::mbOK);
        if (habilitarBotoes)
            habilitarBotoes(true);
        throw Exception(t);
    }
}

void GerenciadoresKit::gerenciaReenvioemails(db::Dataset& selecao, bool aposAutorizacao)
{
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        if (aposAutorizacao && textoGer(selecao, "SITUACAO") != u"A")
            continue;
        QString xml = textoGer(selecao, "ARQUIVO_NFE");
        if (!selecao.FindField(QStringLiteral("ARQUIVO_NFE"))) {
            db::Query q;
            q.SQL().SetText(QStringLiteral("SELECT ARQUIVO_NFE FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"));
            q.ParamByName(QStringLiteral("ID")).SetAsFloat(numeroGer(selecao, "ID_NOTA_FISCAL"));
            q.Open();
            xml = q.Eof() ? QString() : q.Fields(0).AsString();
        }
        const Destinatario d = destinatarioDaLinha(selecao, numeroGer(selecao, "ID_NOTA_FISCAL"));
        enviarEmailNFe(textoGer(selecao, "CHAVE_ACESSO"), !aposAutorizacao, xml,
                       static_cast<int>(numeroGer(selecao, "CODIGO_EMPRESA")), d.nome, textoGer(selecao, "NUMERO_DOCUMENTO"),
                       d.entidade);
    }
}

void GerenciadoresKit::enviarEmailNFe(const QString& chave, bool exibirLog, const QString& xml, int codigoEmpresa,
                                      const QString& destinatario, const QString& numeroNota, double idEntidade)
{
    try {
        const QString arquivoXml = xmlTemporario(chave, xml);
        const QString pdf = ClienteManager::GetNomeDiretorioTemp() + DigitosDaChave(chave) + QStringLiteral(".pdf");
        if (caminhoRtm.isEmpty())
            caminhoRtm = QDir(nfe->DiretorioTemplates).filePath(QStringLiteral("Danfe/retrato.rtm"));
        nfe->ExportarDanfe(QStringLiteral("1"), xml, caminhoRtm, 1, pdf, false);
        if (exibirLog) {
            log_(QStringLiteral("Configurando envio de email..."), Qt::black);
            log_(QStringLiteral("Carregando parâmetros..."), Qt::black);
        }
        const QStringList enderecos = emailsEntidade(idEntidade);
        if (enderecos.isEmpty() && exibirLog)
            log_(QStringLiteral("Não  existe email cadastrado para destinatário: ") + destinatario + QStringLiteral(", nota :") +
                     numeroNota,
                 Qt::red);
        for (const QString& endereco : enderecos) {
            if (exibirLog)
                log_(QStringLiteral("Enviando email..."), Qt::black);
            configurarEmailKit(nfe->EmailSettings, codigoEmpresa, endereco);
            nfe->EmailSettings.Assunto = QStringLiteral("NOTA FISCAL ELETRÔNICA : ") + numeroNota;
            nfe->EmailSettings.Mensagem = QStringLiteral("Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica");
            nfe->EnviarNotaDestinatarioAnexos(pdf, arquivoXml, QString());
            if (exibirLog) {
                log_(QStringLiteral("Recuperando retorno..."), Qt::black);
                log_(QStringLiteral("! Nota: ") + numeroNota + QStringLiteral(" ! Destinatário :") + destinatario, Qt::darkGreen);
            }
        }
    } catch (const std::exception& e) {
        if (habilitarBotoes)
            habilitarBotoes(true);
        if (exibirLog)
            log_(QString::fromUtf8(e.what()), Qt::red);
    }
}

void GerenciadoresKit::gerenciaReenvioEmailsCte(db::Dataset& selecao, bool aposAutorizacao)
{
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        if (aposAutorizacao && textoGer(selecao, "SITUACAO") != u"A")
            continue;
        const auto [entidade, nome] = tomador(selecao);
        enviarEmailCTeTomador(textoGer(selecao, "CHAVE_ACESSO"), !aposAutorizacao, textoGer(selecao, "ARQUIVO_CTE"),
                              static_cast<int>(numeroGer(selecao, "CODIGO_EMPRESA")), nome, textoGer(selecao, "NUMERO_DOCUMENTO"),
                              entidade);
    }
}

void GerenciadoresKit::enviarEmailCTeTomador(const QString& chave, bool detalhar, const QString& xml, int codigoEmpresa,
                                             const QString& nome, const QString& numeroCTe, double idEntidade)
{
    try {
        const QString arquivoXml = xmlTemporario(chave, xml);
        const QString pdf = ClienteManager::GetNomeDiretorioTemp() + SomenteNumeros(chave) + QStringLiteral(".pdf");
        cte->ExportarDACTEParaPDF(xml, QString(), pdf, true);
        if (detalhar) {
            log_(QStringLiteral("Configurando envio de email..."), Qt::black);
            log_(QStringLiteral("Carregando parâmetros..."), Qt::black);
        }
        const QStringList enderecos = emailsEntidade(idEntidade);
        if (enderecos.isEmpty() && detalhar)
            log_(QStringLiteral("Não existe email cadastrado para destinatário: ") + nome + QStringLiteral(", cte :") + numeroCTe,
                 Qt::red);
        for (const QString& endereco : enderecos) {
            if (detalhar)
                log_(QStringLiteral("Enviando email..."), Qt::black);
            configurarEmailKit(cte->EmailSettings, codigoEmpresa, endereco);
            cte->EmailSettings.Assunto = QStringLiteral("Envio de Conhecimento Transporte Eletrônico CT-e: ") + numeroCTe;
            cte->EmailSettings.Mensagem = QStringLiteral("Segue em anexo o XML e o PDF do Conhecimento Transporte Eletrônico");
            cte->EnviarConhecimentoTomadorAnexos(arquivoXml, pdf, QString());
            if (detalhar) {
                log_(QStringLiteral("Recuperando retorno..."), Qt::black);
                log_(QStringLiteral("! CTe: ") + numeroCTe + QStringLiteral(" ! Destinatário :") + nome, Qt::darkGreen);
            } else {
                log_(QString(), Qt::black);
            }
        }
    } catch (const std::exception& e) {
        if (habilitarBotoes)
            habilitarBotoes(true);
        if (detalhar)
            log_(QString::fromUtf8(e.what()), Qt::red);
    }
}

} // namespace torka::edoc
