#include "registry/entities/clients/details/FilhaCliente.h"

#include "core/U_TORKA.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/suppliers/GravacaoNaTransacao.h"

#include <QStringList>

namespace torka::registry {

namespace {

QStringList Colunas(const char* lista)
{
    QStringList colunas;
    for (const QString& c : QString::fromLatin1(lista).split(u','))
        if (!c.trimmed().isEmpty())
            colunas << c.trimmed();
    return colunas;
}

// The parameter (and field) of a column: its name without quotes.
QString Parametro(const QString& coluna)
{
    QString p = coluna;
    p.remove(u'"');
    return p;
}

// The match on the old values: the key, or every written column (a null matching a null).
QString Condicao(const DescricaoFilha& d)
{
    const QString chave = QString::fromLatin1(d.chave);
    if (!d.todasAntigas)
        return chave + QStringLiteral(" = :OLD_") + chave;
    QStringList partes;
    for (const QString& c : Colunas(d.colunas)) {
        const QString p = Parametro(c);
        partes << QStringLiteral("(%1 = :OLD_%2 OR (%1 IS NULL AND :OLD_%2 IS NULL))").arg(c, p);
    }
    return partes.join(QStringLiteral(" AND "));
}

} // namespace

QString InsercaoDe(const DescricaoFilha& d)
{
    const QStringList colunas = Colunas(d.colunas);
    QStringList valores;
    for (const QString& c : colunas)
        valores << u':' + Parametro(c);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(QString::fromLatin1(d.tabela), colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

QString AlteracaoDe(const DescricaoFilha& d)
{
    QStringList sets;
    for (const QString& c : Colunas(d.alteradas))
        sets << QStringLiteral("%1 = :%2").arg(c, Parametro(c));
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
        .arg(QString::fromLatin1(d.tabela), sets.join(QStringLiteral(", ")), Condicao(d));
}

QString ExclusaoDe(const DescricaoFilha& d)
{
    return QStringLiteral("DELETE FROM %1 WHERE %2").arg(QString::fromLatin1(d.tabela), Condicao(d));
}

FilhaCliente::FilhaCliente(CadastroEntidade& e, const DescricaoFilha& d) : entidade(e), descricao(d)
{
    q.Name = QString::fromLatin1(d.nome);
    q.SetDatabaseName(e.qryEntidade.DatabaseName());
    q.SQL().SetText(QString::fromUtf8(d.selecao));
    q.SetCachedUpdates(true);
    q.SetUpdateObject(&upd);
    upd.InsertSQL().SetText(InsercaoDe(d));
    // A table whose rows are only added and removed has no update statement.
    upd.ModifySQL().SetText(*d.alteradas ? AlteracaoDe(d) : QString());
    upd.DeleteSQL().SetText(ExclusaoDe(d));
    q.OnNewRecord = [this](db::Dataset& ds) {
        ds.FieldByName(QString::fromLatin1(descricao.chave))
            .SetAsFloat(ProximoSequencial(QString::fromLatin1(descricao.sequencia)));
        ds.FieldByName(QString::fromLatin1(descricao.pai)).SetAsFloat(pai_);
        if (aoNovo)
            aoNovo(ds);
    };
}

void FilhaCliente::Abre(double pai)
{
    pai_ = pai;
    q.Close();
    q.ParamByName(QString::fromLatin1(descricao.pai)).SetAsFloat(pai);
    q.Open();
}

void FilhaCliente::Novo() { q.Append(); }

void FilhaCliente::Grava() { GravaNaTransacao(entidade, q); }

void FilhaCliente::Exclui() { ExcluiNaTransacao(entidade, q); }

bool FilhaCliente::EmEdicao() const
{
    return q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert;
}

} // namespace torka::registry
