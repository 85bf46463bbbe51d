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

namespace {

// A layout of the kit's data: <folder>/<base>.tsv and <base>-grupos.tsv.
Leiaute doKit(const char* pasta, const char* base, const char* nome, const char* raiz, const char* ns)
{
    const QString d = DiretorioDadosKit() + u'/' + QString::fromLatin1(pasta) + u'/' + QString::fromLatin1(base);
    return Leiaute::Carrega(QString::fromUtf8(nome), QString::fromLatin1(raiz), QString::fromLatin1(ns),
                            d + QStringLiteral(".tsv"), d + QStringLiteral("-grupos.tsv"));
}

} // namespace

const Leiaute& LeiauteNFe400()
{
    static const Leiaute l = doKit("nfe", "nfe-4.00", "NF-e 4.00", "NFe", "http://www.portalfiscal.inf.br/nfe");
    return l;
}

const Leiaute& LeiauteCTe400()
{
    static const Leiaute l = doKit("cte", "cte-4.00", "CT-e 4.00", "CTe", "http://www.portalfiscal.inf.br/cte");
    return l;
}

const Leiaute& LeiauteMDFe300()
{
    static const Leiaute l = doKit("mdfe", "mdfe-3.00", "MDF-e 3.00", "MDFe", "http://www.portalfiscal.inf.br/mdfe");
    return l;
}

} // namespace torka::edoc_kit
