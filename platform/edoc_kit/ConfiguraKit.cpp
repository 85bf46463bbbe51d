#include "platform/edoc_kit/ConfiguraKit.h"

#include <QDir>
#include <QFileInfo>

namespace torka::edoc_kit {

QString PastaProgramaHospedeiro() { return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath(); }

bool ConfiguraComponente(ComponenteKit& c, QString& logotipo, const EmpresaKit& e, const char* arquivo, const QString& pasta)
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
        logotipo = e.arquivoLogo;
    return true;
}

} // namespace torka::edoc_kit
