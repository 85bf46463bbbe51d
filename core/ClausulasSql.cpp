#include "core/ClausulasSql.h"

#include "platform/db/SqlText.h"

namespace torka::sql {

namespace {

bool letraDeNome(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

// The keyword word at i (letter case ignored), as a whole word.
bool palavraEm(const QString& sql, qsizetype i, QLatin1String palavra)
{
    if (i + palavra.size() > sql.size())
        return false;
    if (i > 0 && letraDeNome(sql[i - 1]))
        return false;
    if (QStringView(sql).mid(i, palavra.size()).compare(palavra, Qt::CaseInsensitive) != 0)
        return false;
    const qsizetype fim = i + palavra.size();
    return fim >= sql.size() || !letraDeNome(sql[fim]);
}

// After blanks and comments from i.
qsizetype saltaBrancos(const QString& sql, qsizetype i)
{
    while (i < sql.size()) {
        if (sql[i].isSpace()) {
            ++i;
            continue;
        }
        const bool comentario = sql[i] == u'/' || sql[i] == u'-';
        const qsizetype depois = comentario ? db::skipCommentOrLiteral(sql, i) : i;
        if (depois == i)
            break;
        i = depois;
    }
    return i;
}

} // namespace

QString Identificador(const QString& nome)
{
    QString dobrado = nome;
    dobrado.replace(u'"', QLatin1String("\"\""));
    return u'"' + dobrado + u'"';
}

QString Literal(const QString& texto)
{
    QString dobrado = texto;
    dobrado.replace(u'\'', QLatin1String("''"));
    return u'\'' + dobrado + u'\'';
}

int UltimaLinhaCom(const QStringList& linhas, QLatin1String marca, bool aPartirDaSegunda)
{
    for (int i = static_cast<int>(linhas.size()) - 1; i >= (aPartirDaSegunda ? 1 : 0); --i)
        if (linhas[i].contains(marca))
            return i;
    return -1;
}

bool ContemMarca(const QStringList& linhas, QLatin1String marca) { return UltimaLinhaCom(linhas, marca, false) >= 0; }

QStringList CortaOrderBy(QStringList& linhas)
{
    const int o = UltimaLinhaCom(linhas, kMarcaOrderBy);
    if (o < 0)
        return {};
    QStringList cauda = linhas.mid(o);
    linhas.erase(linhas.begin() + o, linhas.end());
    return cauda;
}

namespace {
QString SemBrancosNoFim(QString texto)
{
    while (!texto.isEmpty() && texto.back().isSpace())
        texto.chop(1);
    return texto;
}
} // namespace

QStringList SeparaOrderBy(QStringList& linhas)
{
    if (UltimaLinhaCom(linhas, kMarcaOrderBy) >= 0)
        return CortaOrderBy(linhas);
    const QString texto = linhas.join(u'\n');
    const SecoesSql secoes = SecoesDoTopo(texto);
    if (secoes.orderBy < 0)
        return {};
    QStringList cauda{kMarcaOrderBy};
    cauda += SemBrancosNoFim(texto.mid(secoes.orderBy)).split(u'\n');
    linhas = SemBrancosNoFim(texto.left(secoes.orderBy)).split(u'\n');
    return cauda;
}

void CortaWhere(QStringList& linhas)
{
    const int w = UltimaLinhaCom(linhas, kMarcaWhere);
    if (w >= 0)
        linhas.erase(linhas.begin() + w, linhas.end());
}

QString EnvolveSelect(const QString& sql, const QString& apelido)
{
    bool comentarioAberto = false;
    for (qsizetype i = 0; i < sql.size();) {
        const qsizetype depois = db::skipCommentOrLiteral(sql, i);
        if (depois == i) {
            ++i;
            continue;
        }
        comentarioAberto = sql[i] == u'-' && depois >= sql.size();
        i = depois;
    }
    return QLatin1String("SELECT * FROM ( ") + sql + (comentarioAberto ? QLatin1String("\n") : QLatin1String()) +
           QLatin1String(") ") + apelido;
}

SecoesSql SecoesDoTopo(const QString& sql)
{
    SecoesSql secoes;
    int nivel = 0;
    for (qsizetype i = 0; i < sql.size();) {
        const qsizetype depois = db::skipCommentOrLiteral(sql, i);
        if (depois != i) {
            i = depois;
            continue;
        }
        const QChar c = sql[i];
        if (c == u'(') {
            ++nivel;
        } else if (c == u')') {
            if (nivel > 0)
                --nivel;
        } else if (nivel == 0 && c.isLetter()) {
            if (palavraEm(sql, i, QLatin1String("WHERE"))) {
                secoes.where = i;
            } else if (palavraEm(sql, i, QLatin1String("ORDER"))) {
                const qsizetype by = saltaBrancos(sql, i + 5);
                if (palavraEm(sql, by, QLatin1String("BY")))
                    secoes.orderBy = i;
            }
            qsizetype fim = i;
            while (fim < sql.size() && letraDeNome(sql[fim]))
                ++fim;
            i = fim;
            continue;
        }
        ++i;
    }
    return secoes;
}

bool TemWhereProprio(const QString& sql)
{
    const SecoesSql secoes = SecoesDoTopo(sql);
    return secoes.where >= 0 && (secoes.orderBy < 0 || secoes.where < secoes.orderBy);
}

void TrocaOrderBy(QStringList& linhas, const QString& ordem)
{
    if (UltimaLinhaCom(linhas, kMarcaOrderBy) >= 0) {
        CortaOrderBy(linhas);
    } else {
        const QString texto = linhas.join(u'\n');
        const SecoesSql secoes = SecoesDoTopo(texto);
        if (secoes.orderBy >= 0)
            linhas = SemBrancosNoFim(texto.left(secoes.orderBy)).split(u'\n');
    }
    if (!ContemMarca(linhas, kMarcaWhere))
        linhas.append(kMarcaWhere);
    linhas.append(kMarcaOrderBy);
    linhas.append(QLatin1String("ORDER BY ") + ordem);
}

QLatin1String DirecaoAlternada(const QString& sql, const QString& campo)
{
    return sql.contains(QLatin1String("ORDER BY ") + campo + kOrdemAsc) ? kOrdemDesc : kOrdemAsc;
}

QString OrdenaEnvolvendo(const QString& sql, const QString& ordem)
{
    const qsizetype marca = sql.lastIndexOf(kMarcaOrderBy);
    QString base = marca >= 0 ? sql.left(marca) : EnvolveSelect(sql);
    if (!base.endsWith(u'\n'))
        base += u'\n';
    return base + kMarcaOrderBy + u'\n' + QLatin1String("ORDER BY ") + ordem;
}

} // namespace torka::sql
