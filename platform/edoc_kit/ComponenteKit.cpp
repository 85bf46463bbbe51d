#include "platform/edoc_kit/ComponenteKit.h"

#include "platform/edoc_kit/Tx2.h"

#include <QFile>
#include <QSettings>

namespace torka::edoc_kit {

void ComponenteKit::LoadConfig(const QString& arquivo)
{
    if (!QFile::exists(arquivo))
        throw ErroKit(QStringLiteral("O arquivo de configuração %1 não existe.").arg(arquivo));
    QSettings ini(arquivo, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        throw ErroKit(QStringLiteral("O arquivo de configuração %1 não pôde ser lido.").arg(arquivo));
    const QString ambiente = ini.value(QStringLiteral("Geral/Ambiente")).toString();
    if (!ambiente.isEmpty())
        Ambiente = ambiente == u"1" ? akProducao : akHomologacao;
    UF = ini.value(QStringLiteral("Geral/UF"), UF).toString();
    DiretorioTemplates = ini.value(QStringLiteral("Diretorios/Templates"), DiretorioTemplates).toString();
    leConfiguracao(ini);
    ini.beginGroup(QStringLiteral("Servidores"));
    for (const QString& nome : ini.childKeys()) {
        if (nome == u"Raizes")
            Raizes = ini.value(nome).toString();
        else
            Enderecos.insert(nome, ini.value(nome).toString());
    }
    ini.endGroup();
}

CertificadoA1 ComponenteKit::certificado() const { return CertificadoDoArquivo(CaminhoCertificado, SenhaCertificado); }

ConexaoSefaz ComponenteKit::conexao(const QString& modelo) const
{
    ConexaoSefaz c;
    c.modelo = modelo;
    c.uf = UF;
    c.ambiente = Ambiente;
    c.certificado = certificado();
    c.raizes = Raizes;
    c.enderecos = Enderecos;
    c.transporte = Transporte;
    return c;
}

QDateTime ComponenteKit::VencimentoCertificado() const { return edoc_kit::VencimentoCertificado(certificado()); }

} // namespace torka::edoc_kit
