// What an MDF-e gives its parties on the kit-mode screen: the checks of the export, e-mail,
// cancellation and observation actions, the XML saved to a folder, the XML and DAMDFE mailed
// to each 'FA' address of the manifest's entities, and the manifests a note or CT-e is in.
#include "edoc/kit/mdfe/MDFeKit.h"

#include "edoc/server/ClienteManager.h"
#include "edoc/server/mdfe/ArquivosMDFe.h"
#include "edoc/server/mdfe/TelaMDFe.h"
#include "platform/db/Query.h"
#include "platform/db/Segredos.h"
#include "platform/system/SeloSegredo.h"
#include "platform/values/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace torka::edoc {

namespace {

const QString kSelecioneMDFe = QStringLiteral("Atenção! Selecione uma MDFe para prosseguir! ");

bool comeca(const QString& s, const char* letras)
{
    return !s.isEmpty() && QString::fromLatin1(letras).contains(s.at(0));
}

// A manifest's file in a folder: the access key's 44 digits name it, nothing else.
QString arquivoDaChave(const QString& pasta, const QString& chave, const char* extensao)
{
    if (chave.size() != 44 || !std::all_of(chave.begin(), chave.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        throw Exception(QStringLiteral("A chave de acesso \"%1\" não é válida.").arg(chave));
    return QDir(pasta).filePath(chave + QString::fromLatin1(extensao));
}

void grava(const QString& caminho, const QByteArray& texto)
{
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size() || !f.commit())
        throw Exception(QStringLiteral("O arquivo %1 não pôde ser gravado: %2").arg(caminho, f.errorString()));
}

} // namespace

void abrirSelecaoMDFeKit(db::Query& q)
{
    q.Close();
    q.SQL().SetText(QStringLiteral(
        "SELECT M.ID_MDFE, M.NUMERO_MDFE, M.SERIE, M.CODIGO_EMPRESA, M.SEQUENCIAL_ROMANEIO, M.SITUACAO_MDFE, M.FORMA_EMISSAO, "
        "M.CHAVE_ACESSO, M.NUMERO_PROTOCOLO, TO_CHAR(M.DATA_AUTORIZACAO, 'YYYY-MM-DD\"T\"HH24:MI:SS') DATA_HORA_EVENTO, "
        "M.ARQUIVO_MDFE FROM TORKA.CLAUSULA_IN K, TORKA_FIS.MDFE M WHERE K.CHAVE = 1 AND M.ID_MDFE = K.NUMERO "
        "ORDER BY M.NUMERO_MDFE"));
    q.Open();
}

bool documentoVinculadoMDFe(double idCTe, double idNotaFiscal)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT M.ID_MDFE, M.SITUACAO_MDFE FROM TORKA_FIS.MDFE_DOCUMENTO D, TORKA_FIS.MDFE M WHERE M.ID_MDFE = D.ID_MDFE "
        "AND ((:ID_NOTA_FISCAL <> 0 AND D.ID_NOTA_FISCAL = :ID_NOTA_FISCAL) OR (:ID_CTE <> 0 AND D.ID_CTE = :ID_CTE)) "
        "ORDER BY M.ID_MDFE"));
    q.ParamByName(QStringLiteral("ID_NOTA_FISCAL")).SetAsFloat(idNotaFiscal);
    q.ParamByName(QStringLiteral("ID_CTE")).SetAsFloat(idCTe);
    q.Open();
    if (q.Eof())
        return false;
    const QString s = q.Fields(1).AsString();
    return s != u"D" && s != u"C";
}

QString MDFeKit::estadosFora(db::Dataset& selecao, const std::function<bool(const QString&)>& ofende, int& linhas) const
{
    QStringList fora;
    linhas = 0;
    for (; !selecao.Eof(); selecao.Next()) {
        ++linhas;
        if (ofende(selecao.FieldByName(QStringLiteral("SITUACAO_MDFE")).AsString()))
            fora << selecao.FieldByName(QStringLiteral("NUMERO_MDFE")).AsString();
    }
    selecao.First();
    return fora.join(QLatin1Char(','));
}

bool MDFeKit::verificaSelecaoExportaXMLMDFe(db::Dataset& selecao)
{
    int linhas = 0;
    const QString fora = estadosFora(selecao, [](const QString& s) { return !comeca(s, "AC"); }, linhas);
    if (!fora.isEmpty()) {
        tela_.aviso(QStringLiteral("O(s) MDFe(s) ") + fora +
                    QStringLiteral(" selecionado(s) não podem ser exportados! Somente é permitido exportar XML de MDFes "
                                   "Autorizados ou Cancelados! "));
        return false;
    }
    if (linhas == 0) {
        tela_.aviso(kSelecioneMDFe);
        return false;
    }
    return true;
}

bool MDFeKit::verificaSelecaoReenviarEmailMDFe(db::Dataset& selecao, bool enviandoAposAutorizacao)
{
    if (enviandoAposAutorizacao)
        return true;
    int linhas = 0;
    const QString fora = estadosFora(selecao, [](const QString& s) { return s != u"A"; }, linhas);
    if (!fora.isEmpty()) {
        tela_.aviso(QStringLiteral("Para a(s) mdfe(s) ") + fora +
                    QStringLiteral(" selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de "
                                   "MDFes Autorizadas! "));
        return false;
    }
    if (linhas == 0) {
        tela_.aviso(kSelecioneMDFe);
        return false;
    }
    return true;
}

bool MDFeKit::verificaSelecaoCancelamentoMDFe(db::Dataset& selecao)
{
    int linhas = 0;
    const QString fora = estadosFora(selecao, [](const QString& s) { return !comeca(s, "AE"); }, linhas);
    if (!fora.isEmpty()) {
        tela_.aviso(QStringLiteral("Não é permitido o cancelamento da(s) MDFe(s) ") + fora +
                    QStringLiteral(" pois somente é permitido o cancelamento de MDFe Autorizadas! "));
        return false;
    }
    if (linhas == 0) {
        tela_.aviso(kSelecioneMDFe);
        return false;
    }
    return true;
}

bool MDFeKit::verificaSelecaoObservacoesMDFe(db::Dataset& selecao)
{
    return verificarSelecaoObservacaoMDFe(selecao, tela_.aviso);
}

void MDFeKit::exportarXmlMDFe(const QString& chave, const QString& caminho, const QString& xml)
{
    try {
        log(QStringLiteral("Recuperando XML"));
        if (tela_.validaException)
            tela_.validaException(xml);
        grava(arquivoDaChave(caminho, chave, ".xml"), xml.toUtf8());
    } catch (const Exception& e) {
        const QString texto = QStringLiteral("Problemas ao exportar XML!\r") + e.Message();
        if (tela_.erro)
            tela_.erro(texto);
        if (tela_.habilitarBotoes)
            tela_.habilitarBotoes(true);
        throw Exception(texto);
    }
}

void MDFeKit::gerenciaReenvioEmailsMDFe(db::Dataset& selecao, bool enviandoAposAutorizacao)
{
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        if (enviandoAposAutorizacao && selecao.FieldByName(QStringLiteral("SITUACAO_MDFE")).AsString() != u"A")
            continue;
        enviarEmailMDFe(selecao.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString().trimmed(),
                        selecao.FieldByName(QStringLiteral("ID_MDFE")).AsInteger(), !enviandoAposAutorizacao,
                        selecao.FieldByName(QStringLiteral("ARQUIVO_MDFE")).AsString().split(QLatin1Char('\n')),
                        selecao.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger(),
                        selecao.FieldByName(QStringLiteral("NUMERO_MDFE")).AsString());
    }
}

void MDFeKit::enviarEmailMDFe(const QString& chave, int idMDFe, bool comLog, const QStringList& xml, int codigoEmpresa,
                              const QString& numero)
{
    // The files go to the screen's private temporary folder, named by the key alone.
    const QString pasta = ClienteManager::GetNomeDiretorioTemp();
    const QString arquivoXml = arquivoDaChave(pasta, chave, ".xml");
    const QString arquivoPdf = arquivoDaChave(pasta, chave, ".pdf");
    const QString texto = xml.join(QLatin1Char('\n'));
    grava(arquivoXml, texto.toUtf8());
    spd_.ExportarMDFe(texto, QString(), arquivoPdf, 1);
    try {
        if (comLog) {
            log(QStringLiteral("Configurando envio de email..."));
            log(QStringLiteral("Carregando parâmetros..."));
        }
        db::Query smtp;
        smtp.SQL().SetText(QStringLiteral("SELECT SERVIDOR_SMTP, EMAIL_REMETENTE, PORTA_SMTP, USUARIO_AUT_SMTP, CODIGO_EMPRESA "
                                          "FROM TORKA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        smtp.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(codigoEmpresa);
        smtp.Open();
        const QStringList enderecos = smtp.Eof() ? QStringList() : EmailsMDFe(idMDFe);
        for (const QString& endereco : enderecos) {
            if (comLog)
                log(QStringLiteral("Enviando email..."));
            edoc_kit::TEmailSettings& s = spd_.EmailSettings;
            s.ServidorSmtp = smtp.Fields(0).AsString();
            s.EmailRemetente = smtp.Fields(1).AsString();
            s.Porta = static_cast<int>(smtp.Fields(2).AsInteger());
            s.Usuario = smtp.Fields(3).AsString();
            // The password is kept sealed and opened only for the send.
            const QString selada = db::SegredoSelado(QStringLiteral("TORKA_NFE.PARAMETROS"), QStringLiteral("SENHA_EMAIL"),
                                                    smtp.Fields(4).AsFloat());
            s.Senha = [selada] { return selada.isEmpty() ? QString() : system::AbreSegredo(selada, QStringLiteral("SENHA_EMAIL")); };
            s.EmailDestinatario = endereco;
            s.CC.clear();
            s.CCo.clear();
            s.Assunto = QStringLiteral("Envio de Manifesto Eletrônico de Documentos Fiscais");
            s.Mensagem = QStringLiteral("Segue em anexo o XML e o PDF do Manifesto Eletrônico de Documentos Fiscais");
            spd_.EnviaEmailXMLMDFe(arquivoXml, arquivoPdf, endereco);
            if (comLog) {
                log(QStringLiteral("Recuperando retorno..."));
                log(QStringLiteral("! MDFe: ") + numero + QStringLiteral(" ! Destinatário :") + endereco, Qt::darkGreen);
            }
        }
    } catch (const Exception& e) {
        if (tela_.habilitarBotoes)
            tela_.habilitarBotoes(true);
        if (comLog)
            log(e.Message(), Qt::red);
    }
}

} // namespace torka::edoc
