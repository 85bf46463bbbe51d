#include "platform/edoc_kit/ConfiguraKit.h"

#include <QDir>
#include <QFileInfo>

namespace torka::edoc_kit {

namespace {

bool configura(TspdNFe& c, const EmpresaKit& e, const QString& pasta, const char* arquivo)
{
    const QString caminho = QDir(pasta.isEmpty() ? PastaProgramaHospedeiro() : pasta).filePath(QString::fromLatin1(arquivo));
    if (!QFileInfo::exists(caminho))
        return false;
    c.AtualizarArquivoServidores = false;
    c.LoadConfig(caminho);
    QString digitos = e.cnpj;
    digitos.removeIf([](QChar ch) { return !ch.isDigit(); });
    c.CNPJ = digitos;
    c.UF = e.uf;
    c.CaminhoCertificado = e.caminhoCertificado;
    c.SenhaCertificado = e.senhaCertificado;
    if (!e.arquivoLogo.isEmpty())
        c.DanfeSettings.LogotipoEmitente = e.arquivoLogo;
    return true;
}

} // namespace

QString PastaProgramaHospedeiro() { return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath(); }

bool ConfiguraComponenteNFe(TspdNFe& componente, const EmpresaKit& empresa, const QString& pasta)
{
    return configura(componente, empresa, pasta, "nfeConfig.ini");
}

bool ConfiguraComponenteNFCe(TspdNFCe& componente, const EmpresaKit& empresa, const QString& pasta)
{
    return configura(componente, empresa, pasta, "nfceConfig.ini");
}

} // namespace torka::edoc_kit
