#include "platform/edoc_kit/ArquivosKit.h"

#include "platform/edoc_kit/Tx2.h"

#include <QDir>
#include <QSaveFile>

namespace torka::edoc_kit {

QString GravaXmlAutorizado(const QString& pasta, const QString& chave, const char* sufixo, const QByteArray& xml)
{
    if (chave.size() != 44 || !std::all_of(chave.begin(), chave.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        throw ErroKit(QStringLiteral("A chave \"%1\" não é uma chave de acesso; nenhum arquivo foi gravado.").arg(chave));
    if (pasta.isEmpty() || !QDir(pasta).exists())
        throw ErroKit(QStringLiteral("A pasta dos XML \"%1\" não existe.").arg(pasta));
    const QString caminho = QDir(pasta).filePath(chave + QString::fromLatin1(sufixo));
    QSaveFile file(caminho);
    if (!file.open(QIODevice::WriteOnly))
        throw ErroKit(QStringLiteral("O arquivo %1 não pôde ser criado: %2.").arg(caminho, file.errorString()));
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + xml);
    if (!file.commit())
        throw ErroKit(QStringLiteral("O arquivo %1 não pôde ser gravado: %2.").arg(caminho, file.errorString()));
    return caminho;
}

} // namespace torka::edoc_kit
