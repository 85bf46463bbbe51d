#include "platform/edoc_kit/Leiaute.h"

#include "platform/edoc_kit/Tx2.h"

#include <QFile>

namespace torka::edoc_kit {

namespace {

std::vector<QStringList> linhasTsv(const QString& arquivo)
{
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly))
        throw ErroKit(QStringLiteral("A tabela do leiaute %1 não pôde ser lida.").arg(arquivo));
    std::vector<QStringList> linhas;
    while (!file.atEnd()) {
        const QString linha = QString::fromUtf8(file.readLine()).trimmed();
        if (!linha.isEmpty() && !linha.startsWith(u'#'))
            linhas.push_back(linha.split(u'\t'));
    }
    return linhas;
}

} // namespace

Leiaute Leiaute::Carrega(const QString& nome, const QString& raiz, const QString& ns, const QString& arquivoLeiaute,
                         const QString& arquivoGrupos)
{
    Leiaute l;
    l.nome = nome;
    l.raiz = raiz;
    l.ns = ns;
    int posicao = 0;
    for (const QStringList& c : linhasTsv(arquivoLeiaute)) {
        if (c.size() < 2)
            throw ErroKit(QStringLiteral("Linha inválida na tabela do leiaute %1.").arg(arquivoLeiaute));
        l.ordem.insert(c[1], posicao++);
        l.repete.insert(c[1], c.size() > 2 && c[2] == u'*');
        if (c[0] != u'-')
            l.caminhosPorId[c[0].toUpper()].append(c[1]);
    }
    for (const QStringList& c : linhasTsv(arquivoGrupos)) {
        if (c[0] == u"bloco" && c.size() == 3)
            l.blocos.insert(c[1].toUpper(), c[2]);
        else if (c[0] == u"parte" && c.size() == 3)
            l.partes.insert(c[1].toUpper(), c[2]);
        else if (c[0] == u"variante" && c.size() == 5) {
            auto& lista = l.variantes[c[1]];
            auto it = std::find_if(lista.begin(), lista.end(), [&](const Variante& v) { return v.seletor == c[2]; });
            if (it == lista.end())
                it = lista.insert(lista.end(), Variante{c[2], {}});
            it->porValor.insert(c[3], c[4]);
        } else if (c[0] == u"ignora" && c.size() == 2) {
            l.ignorados.insert(c[1].toUpper());
        } else {
            throw ErroKit(QStringLiteral("Linha inválida na tabela de grupos %1.").arg(arquivoGrupos));
        }
    }
    return l;
}

QString DiretorioDadosKit()
{
    const QByteArray ambiente = qgetenv("TORKA_EDOC_KIT_DADOS");
    return ambiente.isEmpty() ? QStringLiteral(TORKA_EDOC_KIT_DADOS_PADRAO) : QString::fromLocal8Bit(ambiente);
}

const Leiaute& LeiauteNFe400()
{
    static const Leiaute leiaute = [] {
        const QString d = DiretorioDadosKit() + QStringLiteral("/nfe/");
        return Leiaute::Carrega(QStringLiteral("NF-e 4.00"), QStringLiteral("NFe"),
                                QStringLiteral("http://www.portalfiscal.inf.br/nfe"), d + QStringLiteral("nfe-4.00.tsv"),
                                d + QStringLiteral("nfe-4.00-grupos.tsv"));
    }();
    return leiaute;
}

const Leiaute& LeiauteCTe400()
{
    static const Leiaute leiaute = [] {
        const QString d = DiretorioDadosKit() + QStringLiteral("/cte/");
        return Leiaute::Carrega(QStringLiteral("CT-e 4.00"), QStringLiteral("CTe"),
                                QStringLiteral("http://www.portalfiscal.inf.br/cte"), d + QStringLiteral("cte-4.00.tsv"),
                                d + QStringLiteral("cte-4.00-grupos.tsv"));
    }();
    return leiaute;
}

const Leiaute& LeiauteMDFe300()
{
    static const Leiaute leiaute = [] {
        const QString d = DiretorioDadosKit() + QStringLiteral("/mdfe/");
        return Leiaute::Carrega(QStringLiteral("MDF-e 3.00"), QStringLiteral("MDFe"),
                                QStringLiteral("http://www.portalfiscal.inf.br/mdfe"), d + QStringLiteral("mdfe-3.00.tsv"),
                                d + QStringLiteral("mdfe-3.00-grupos.tsv"));
    }();
    return leiaute;
}

} // namespace torka::edoc_kit
