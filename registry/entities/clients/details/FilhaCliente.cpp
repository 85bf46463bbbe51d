#include "registry/entities/clients/details/FilhaCliente.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Arquivos.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Savepoint.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/clients/details/Dialogos.h"
#include "registry/entities/livestock/ArquivoPrivado.h"
#include "registry/entities/GravacaoNaTransacao.h"

#include <QFile>
#include <QFileInfo>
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

void campos::DescricaoDoCodigo(db::Dataset& q, const char* destino, const char* tabela, const char* coluna, const char* chave,
                               const char* codigo, const QString& filtro)
{
    Campo(q, destino)
        .SetValue(Vazio(q, codigo) ? Variant()
                                   : RetornaCampo(QLatin1String(tabela), QLatin1String(coluna), QLatin1String(chave), filtro,
                                                  Campo(q, codigo).Value()));
}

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

void FilhaCliente::GravaOuDescarta()
{
    try {
        Grava();
    } catch (...) {
        q.Cancel();
        throw;
    }
}

void FilhaCliente::Exclui() { ExcluiNaTransacao(entidade, q); }

bool FilhaCliente::ExcluiPerguntando(const QString& pergunta)
{
    if (q.IsEmpty() || !Pergunta(pergunta.isEmpty() ? QString::fromUtf8(kExcluirRegistro) : pergunta))
        return false;
    Exclui();
    return true;
}

void FilhaCliente::AnexaArquivo(const QString& atualizacao, const char* campoNome)
{
    Grava();
    ui::OpenDialog dialogo;
    dialogo.Filter = QStringLiteral("Arquivos|*.txt;*.pdf;*.doc;*.xls");
    if (dialogo.Execute()) {
        QFile arquivo(dialogo.FileName);
        if (!arquivo.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Não foi possível ler o arquivo %1.").arg(dialogo.FileName));
        const QString nome = QFileInfo(dialogo.FileName).fileName();
        entidade.GaranteTransacao();
        db::Query grava(q.DatabaseName());
        grava.SQL().SetText(atualizacao);
        grava.ParamByName(QStringLiteral("ARQUIVO")).SetAsBlob(arquivo.readAll());
        grava.ParamByName(QStringLiteral("NOME")).SetAsString(nome);
        grava.ParamByName(QStringLiteral("CHAVE")).SetValue(q.FieldByName(QString::fromLatin1(descricao.chave)).Value());
        db::EmUmaTransacao(entidade.Base(), [&grava] { grava.ExecSQL(); });
        q.Edit();
        q.FieldByName(QLatin1String(campoNome)).SetAsString(nome);
        return;
    }
    q.Edit();
}

bool FilhaCliente::AbreArquivoGuardado(const QString& leitura) const
{
    if (q.IsEmpty())
        return false;
    db::Query arquivo(q.DatabaseName());
    arquivo.SQL().SetText(leitura);
    arquivo.ParamByName(QStringLiteral("CHAVE")).SetValue(q.FieldByName(QString::fromLatin1(descricao.chave)).Value());
    arquivo.Open();
    if (arquivo.IsEmpty() || arquivo.Fields(0).AsString().isEmpty())
        return false;
    AbreArquivo(GravaArquivoPrivado(arquivo.Fields(0).AsString(), arquivo.Fields(1).AsBytes()));
    return true;
}

bool FilhaCliente::EmEdicao() const
{
    return q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert;
}

} // namespace torka::registry
