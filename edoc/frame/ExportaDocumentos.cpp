#include "edoc/frame/ExportaDocumentos.h"

#include "edoc/frame/ComponentesKitEdoc.h"

#include "core/U_TORKA_Arquivos.h"
#include "edoc/frame/U_ControleTipoDocumento.h"
#include "platform/db/Query.h"
#include "platform/edoc_kit/ConfiguraKit.h"
#include "platform/edoc_kit/danfe/ImpressaoKit.h"
#include "platform/system/ArquivoZip.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <memory>


namespace torka::edoc {

namespace {

QString pastaSemBarra(const QString& pasta)
{
    QString p = pasta;
    while (p.size() > 1 && (p.endsWith(u'/') || p.endsWith(u'\\')))
        p.chop(1);
    return p;
}

void gravaXml(const QString& caminho, const QString& xml)
{
    QSaveFile f(caminho);
    const QByteArray bytes = xml.toUtf8();
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(caminho));
}

} // namespace

QString CaminhoTemporario()
{
    // The kit's prints without a printer are left in the same folder.
    return edoc_kit::PastaTemporariaKit();
}

void ExportaDocumentos(bool Exportar, int TipoArquivo, int CodigoEmpresa, const QString& ArquivoModelo,
                       const QString& Pasta, int Quantidade)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT CHAVE_ACESSO, ARQUIVO_NFE XML FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN "
                                   "(SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = :CHAVE)"));
    q.ParamByName(QStringLiteral("CHAVE")).SetAsInteger(kChaveClausulaDocumentos);
    q.Open();
    // Nothing chosen: no file, no empty zip, no message.
    if (q.Eof())
        return;

    const bool danfe = TipoArquivo != 0;
    std::unique_ptr<edoc_kit::TspdNFe> nfe;
    QString modelo = ArquivoModelo;
    if (danfe) {
        nfe = CriaComponenteNFe(CodigoEmpresa);
        if (modelo.isEmpty())
            modelo = nfe->DiretorioTemplates + QStringLiteral("Danfe\\retrato.rtm");
    }
    const QString pasta = pastaSemBarra(Pasta);
    const bool varios = Quantidade >= 2;
    QString temporaria = pastaSemBarra(CaminhoTemporario());
    if (varios && temporaria.isEmpty())
        throw Exception(QStringLiteral("Não foi possível criar a pasta temporária."));
    std::unique_ptr<system::ArquivoZip> zip;
    if (varios && (Exportar || !danfe))
        zip = std::make_unique<system::ArquivoZip>(pasta + QStringLiteral("/ArquivosCompactados - ")
                                                   + (danfe ? QStringLiteral("Danfe") : QStringLiteral("XML"))
                                                   + QStringLiteral(".zip"));
    QStringList paraMesclar;
    static const QRegularExpression chave44(QStringLiteral("^\\d{44}$"));
    const auto fechaZip = [&] {
        if (zip)
            zip->Fecha();
    };
    try {
        for (; !q.Eof(); q.Next()) {
            const QString chave = q.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString().trimmed();
            const QString xml = q.FieldByName(QStringLiteral("XML")).AsString();
            if (!chave44.match(chave).hasMatch())
                throw Exception(QStringLiteral("A chave de acesso \"%1\" não tem 44 dígitos; a exportação parou nela.").arg(chave));
            if (xml.trimmed().isEmpty())
                throw Exception(QStringLiteral("A NF-e %1 não tem o XML armazenado; a exportação parou nela.").arg(chave));
            const QString arquivo = (varios ? temporaria : pasta) + u'/' + chave + (danfe ? QStringLiteral(".pdf") : QStringLiteral(".xml"));
            if (danfe) {
                try {
                    nfe->ExportarDanfe(QStringLiteral("1"), xml, modelo, 1, arquivo, false);
                } catch (const Exception& e) {
                    throw Exception(QStringLiteral(" Falha ao obter a DANFE da NFe!\r") + e.Message());
                }
                if (!Exportar)
                    paraMesclar << arquivo;
            } else {
                gravaXml(arquivo, xml);
            }
            if (zip)
                zip->AdicionaArquivo(arquivo);
        }
    } catch (...) {
        fechaZip();
        throw;
    }
    if (!paraMesclar.isEmpty()) {
        ui::MessageDlg(QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ..."), ui::MsgDlgType::Information, ui::mbOK);
        const QString mesclado = MesclaPDFEm(paraMesclar, temporaria + QStringLiteral("/Danfe")
                                                              + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhhmmss"))
                                                              + QStringLiteral(".pdf"));
        AbreArquivo(mesclado);
    }
    fechaZip();
    if (Exportar && TipoArquivo == 0)
        ui::MessageDlg(QStringLiteral("XML(s) exportado(s) com sucesso!"), ui::MsgDlgType::Information, ui::mbOK);
    else if (Exportar && TipoArquivo == 1)
        ui::MessageDlg(QStringLiteral("Danfe(s) exportado(s) com sucesso!"), ui::MsgDlgType::Information, ui::mbOK);
}

} // namespace torka::edoc
