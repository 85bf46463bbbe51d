#include "registry/entities/workers/ArquivosFuncionario.h"

#include "registry/entities/livestock/ArquivoPrivado.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Arquivos.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/values/Format.h"

#include <QFile>
#include <QFileInfo>

namespace torka::registry {

ArquivosFuncionario::ArquivosFuncionario(CadastroFuncionario& funcionario, bool fotos) : funcionario_(funcionario)
{
    qryArquivos.Name = QStringLiteral("qryArquivos");
    qryArquivos.SetDatabaseName(QStringLiteral("Data_Base"));
    qryArquivos.SQL().SetText(QStringLiteral("SELECT ID_FUNCIONARIO_ARQUIVO, DESCRICAO, LENGTH(ARQUIVO) BYTES FROM "
                                             "TORKA_RH.FUNCIONARIO_ARQUIVO WHERE ID_FUNCIONARIO = :ENTIDADE ") +
                              (fotos ? QStringLiteral("AND (LOWER(DESCRICAO) LIKE '%.jpeg' OR LOWER(DESCRICAO) LIKE '%.jpg' OR "
                                                      "LOWER(DESCRICAO) LIKE '%.bmp') ")
                                     : QString()) +
                              QStringLiteral("ORDER BY ID_FUNCIONARIO_ARQUIVO"));
}

QString ArquivosFuncionario::Tamanho(qint64 bytes)
{
    constexpr qint64 kMega = 1048576;
    if (bytes < kMega)
        return FormatFloat(QStringLiteral("###,##0.00"), bytes / 1024.0) + QStringLiteral(" KB");
    return FormatFloat(QStringLiteral("###,##0.00"), static_cast<double>(bytes) / kMega) + QStringLiteral(" MB");
}

void ArquivosFuncionario::Abre()
{
    TEntidade e;
    funcionario_.Entidade().PegaDadosEntidade(e);
    qryArquivos.Close();
    qryArquivos.ParamByName(QStringLiteral("ENTIDADE")).SetAsInteger(e.CodigoEntidade);
    qryArquivos.Open();
    qryArquivos.FieldByName(QStringLiteral("BYTES")).OnGetText = [](db::Field& f, QString& texto, bool) {
        texto = Tamanho(f.AsLargeInt());
    };
}

std::optional<Recusa> ArquivosFuncionario::Adiciona(const QString& caminho)
{
    std::optional<Recusa> recusa;
    if (funcionario_.qryFuncionario.FieldByName(QStringLiteral("CODIGO_EMPRESA")).IsNull())
        recusa = Recusa{QStringLiteral("A Empresa deve ser selecionada"), TipoMensagem::Aviso, QStringLiteral("CODIGO_EMPRESA")};
    if (!recusa)
        recusa = funcionario_.GravaSePendente();
    QFile arquivo(caminho);
    const QString nome = QFileInfo(caminho).fileName();
    if (!recusa && !nome.trimmed().isEmpty() && arquivo.open(QIODevice::ReadOnly))
        insere(nome, arquivo.readAll());
    Abre();
    return recusa;
}

std::optional<Recusa> ArquivosFuncionario::AdicionaFoto(const QString& caminho)
{
    const QString nome = QFileInfo(caminho).fileName();
    std::optional<Recusa> recusa;
    if (nome.trimmed().isEmpty())
        recusa = Recusa{QStringLiteral(" Arquivo inválido! "), TipoMensagem::Erro, {}};
    if (!recusa)
        recusa = funcionario_.GravaSePendente();
    if (!recusa) {
        try {
            insere(nome, ImagemJpeg(caminho));
        } catch (const std::exception&) {
            recusa = Recusa{QStringLiteral("Erro ao Carregar Arquivo!"), TipoMensagem::Erro, {}};
        }
    }
    Abre();
    return recusa;
}

void ArquivosFuncionario::insere(const QString& nome, const QByteArray& bytes)
{
    TEntidade e;
    funcionario_.Entidade().PegaDadosEntidade(e);
    funcionario_.NaTransacao([&] {
        db::Query insere(QStringLiteral("Data_Base"));
        insere.SQL().SetText(QStringLiteral("INSERT INTO TORKA_RH.FUNCIONARIO_ARQUIVO (ID_FUNCIONARIO_ARQUIVO, ID_FUNCIONARIO, "
                                            "DESCRICAO, ARQUIVO, DATA_CRIACAO) VALUES (TORKA_RH.SQ_FUNCIONARIO_ARQUIVO.NEXTVAL, "
                                            ":ENTIDADE, :DESCRICAO, :ARQUIVO, SYSDATE)"));
        insere.ParamByName(QStringLiteral("ENTIDADE")).SetAsInteger(e.CodigoEntidade);
        insere.ParamByName(QStringLiteral("DESCRICAO")).SetAsString(nome);
        insere.ParamByName(QStringLiteral("ARQUIVO")).SetAsBlob(bytes);
        insere.ExecSQL();
    });
}

void ArquivosFuncionario::Exclui(int id)
{
    TEntidade e;
    funcionario_.Entidade().PegaDadosEntidade(e);
    funcionario_.NaTransacao([&] {
        db::Query exclui(QStringLiteral("Data_Base"));
        exclui.SQL().SetText(QStringLiteral("DELETE FROM TORKA_RH.FUNCIONARIO_ARQUIVO WHERE ID_FUNCIONARIO_ARQUIVO = :ID AND "
                                            "ID_FUNCIONARIO = :ENTIDADE"));
        exclui.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        exclui.ParamByName(QStringLiteral("ENTIDADE")).SetAsInteger(e.CodigoEntidade);
        exclui.ExecSQL();
    });
    Abre();
}

QString ArquivosFuncionario::GravaParaAbrir()
{
    if (!qryArquivos.Active() || qryArquivos.IsEmpty())
        return QString();
    return GravaParaAbrir(qryArquivos.FieldByName(QStringLiteral("ID_FUNCIONARIO_ARQUIVO")).AsInteger());
}

QByteArray ArquivosFuncionario::Conteudo(int id) const
{
    db::Query le(QStringLiteral("Data_Base"));
    le.SQL().SetText(QStringLiteral("SELECT ARQUIVO FROM TORKA_RH.FUNCIONARIO_ARQUIVO WHERE ID_FUNCIONARIO_ARQUIVO = :ID"));
    le.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    le.Open();
    return le.IsEmpty() ? QByteArray() : le.Fields(0).AsBytes();
}

QString ArquivosFuncionario::GravaParaAbrir(int id)
{
    db::Query le(QStringLiteral("Data_Base"));
    le.SQL().SetText(QStringLiteral("SELECT DESCRICAO, ARQUIVO FROM TORKA_RH.FUNCIONARIO_ARQUIVO WHERE ID_FUNCIONARIO_ARQUIVO = :ID"));
    le.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    le.Open();
    if (le.IsEmpty())
        return QString();
    // The stored name is only a hint: it is reduced to a plain file name in the private folder.
    return GravaArquivoPrivado(le.Fields(0).AsString(), le.Fields(1).AsBytes());
}

} // namespace torka::registry
