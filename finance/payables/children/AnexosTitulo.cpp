#include "finance/payables/children/AnexosTitulo.h"

#include "core/ConfiguracaoInstalacao.h"
#include "core/U_TORKA.h"
#include "core/U_TORKA_Arquivos.h"
#include "finance/payables/children/ConsultaSql.h"
#include "finance/payables/titles/TituloPagarDataset.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace torka::payables {

namespace {

[[noreturn]] void RecusaAnexo(const QString& texto)
{
    ui::MessageDlg(texto, ui::MsgDlgType::Error, ui::mbOK);
    Abort();
}

} // namespace

QString LimpaNomeArquivo(const QString& nome)
{
    static const QString proibidos = QStringLiteral(" \"%*,./:<>?\\|");
    QString limpo = nome;
    for (QChar& c : limpo)
        if (proibidos.contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('_');
    return limpo;
}

QString NomeSeguroDoAnexo(const QString& nomeGuardado)
{
    const int ponto = nomeGuardado.lastIndexOf(QLatin1Char('.'));
    QString extensao = ponto < 0 ? QString() : nomeGuardado.mid(ponto);
    QString nome = nomeGuardado;
    if (!extensao.isEmpty())
        nome.replace(extensao, QString());
    nome = LimpaNomeArquivo(nome);
    // The extension is the stored name's own text too: only its letters and digits are kept,
    // so that it can never carry a folder ("x./../y") into the path.
    QString limpa;
    for (QChar c : extensao.mid(1))
        if (c.isLetterOrNumber()) limpa += c;
    extensao = limpa.isEmpty() ? QString() : QLatin1Char('.') + limpa;
    if (nome.isEmpty())
        nome = QStringLiteral("anexo");
    return nome + extensao;
}

bool TipoExecutavel(const QString& nome)
{
    static const QStringList executaveis = {
        QStringLiteral("sh"),  QStringLiteral("bash"), QStringLiteral("csh"), QStringLiteral("zsh"), QStringLiteral("run"),
        QStringLiteral("bin"), QStringLiteral("appimage"), QStringLiteral("desktop"), QStringLiteral("py"), QStringLiteral("pl"),
        QStringLiteral("rb"),  QStringLiteral("jar"), QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("bat"),
        QStringLiteral("cmd"), QStringLiteral("msi"), QStringLiteral("ps1"), QStringLiteral("vbs"), QStringLiteral("vbe"),
        QStringLiteral("js"),  QStringLiteral("jse"), QStringLiteral("wsf"), QStringLiteral("wsh"), QStringLiteral("hta"),
        QStringLiteral("scr"), QStringLiteral("pif"), QStringLiteral("cpl"), QStringLiteral("lnk"), QStringLiteral("reg"),
        QStringLiteral("deb"), QStringLiteral("rpm"), QStringLiteral("command"), QStringLiteral("app")};
    return executaveis.contains(QFileInfo(nome).suffix().toLower());
}

ConteudoAnexo LeAnexo(double id)
{
    const db::Database& principal = db::Database::ByName(QStringLiteral("Data_Base"));
    db::Database anexos(QStringLiteral("Data_Anexos"));
    anexos.Params().Assign(principal.ConnectionParams());
    anexos.AfterConnect = PreparaSegundaConexao;
    anexos.Open();
    ConteudoAnexo conteudo;
    {
        db::Query q;
        q.SetDatabaseName(QStringLiteral("Data_Anexos"));
        q.SQL().SetText(QStringLiteral("SELECT NOME_ARQUIVO, ARQUIVO FROM TORKA_FIN.TITULO_PAGAR_ANEXOS "
                                       "WHERE ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS"));
        q.ParamByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS")).SetAsFloat(id);
        q.Open();
        if (!q.Eof()) {
            conteudo.encontrado = true;
            conteudo.nome = q.Fields(0).AsString();
            conteudo.bytes = q.Fields(1).AsBytes();
        }
    }
    anexos.Close();
    return conteudo;
}

AnexosTitulo::AnexosTitulo(TituloPagarDataset& titulos) : titulos_(titulos)
{
    db::Query& q = Q_TituloPagarAnexos;
    q.Name = QStringLiteral("Q_TituloPagarAnexos");
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO\n"
                                   "FROM TORKA_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
                                   "ORDER BY ID_TITULO_PAGAR_ANEXOS"));
    q.SetCachedUpdates(true);
    UPD_TituloPagarAnexos.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TORKA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO)\n"
        "VALUES (:ID_TITULO_PAGAR_ANEXOS, :SEQUENCIAL_TITULO_PAGAR, :DESCRICAO, :NOME_ARQUIVO)"));
    UPD_TituloPagarAnexos.ModifySQL().SetText(QStringLiteral(
        "UPDATE TORKA_FIN.TITULO_PAGAR_ANEXOS SET SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DESCRICAO = :DESCRICAO,\n"
        "  NOME_ARQUIVO = :NOME_ARQUIVO WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS"));
    UPD_TituloPagarAnexos.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM TORKA_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS"));
    q.SetUpdateObject(&UPD_TituloPagarAnexos);
    DS_TituloPagarAnexos.SetDataSet(&q);
    q.AfterInsert = [this](db::Dataset&) { DepoisDeInserir(); };
    q.BeforePost = [this](db::Dataset&) { AntesDeGravar(); };
    q.AfterPost = [this](db::Dataset&) { DepoisDeGravar(); };
}

db::Query& AnexosTitulo::Titulo() const { return titulos_.Q_TituloPagar; }

void AnexosTitulo::Reabre()
{
    Q_TituloPagarAnexos.Close();
    Q_TituloPagarAnexos.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        .SetValue(Titulo().FieldValues(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")));
    Q_TituloPagarAnexos.Open();
}

void AnexosTitulo::DepoisDeInserir()
{
    db::Query& q = Q_TituloPagarAnexos;
    q.FieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS")).SetAsFloat(ProximoSequencial(QStringLiteral("TORKA_FIN.SQ_TITULO_PAGAR_ANEXOS")));
    q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetValue(Titulo().FieldValues(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")));
}

void AnexosTitulo::AntesDeGravar()
{
    db::Query& q = Q_TituloPagarAnexos;
    if (q.FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString().trimmed().isEmpty())
        RecusaAnexo(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique."));
    if (q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed().isEmpty())
        RecusaAnexo(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique."));
}

void AnexosTitulo::DepoisDeGravar()
{
    db::Query& q = Q_TituloPagarAnexos;
    // The file is read before anything is written, and the row and its content are stored in
    // one transaction: an attachment is never stored without the file it names.
    QByteArray conteudo;
    const bool comArquivo = !arquivoAnexado.isEmpty();
    if (comArquivo) {
        QFile arquivo(arquivoAnexado);
        if (!arquivo.open(QIODevice::ReadOnly)) {
            q.Edit();
            RecusaAnexo(QStringLiteral("Não foi possível ler o arquivo ") + arquivoAnexado + QStringLiteral("."));
        }
        conteudo = arquivo.readAll();
    }
    db::Database& base = db::Database::ByName(QStringLiteral("Data_Base"));
    const bool propria = !base.InTransaction();
    if (propria)
        base.StartTransaction();
    try {
        q.ApplyUpdates();
        if (comArquivo) {
            db::Query blob;
            blob.SetDatabaseName(QStringLiteral("Data_Base"));
            blob.SQL().SetText(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR_ANEXOS SET ARQUIVO = :ARQUIVO "
                                              "WHERE ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS"));
            blob.ParamByName(QStringLiteral("ARQUIVO")).SetAsBlob(conteudo);
            blob.ParamByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS")).SetValue(q.FieldValues(QStringLiteral("ID_TITULO_PAGAR_ANEXOS")));
            blob.ExecSQL();
        }
        if (propria)
            base.Commit();
    } catch (...) {
        if (propria && base.InTransaction())
            base.Rollback();
        throw;
    }
    q.CommitUpdates();
    arquivoAnexado.clear();
}

QString AnexosTitulo::PastaAnexos()
{
    QString temporaria = PastaTemporaria();
    if (temporaria.isEmpty())
        temporaria = QDir::tempPath() + QLatin1Char('/');
    const QString pasta = temporaria + QStringLiteral("VALDERON/");
    QDir().mkpath(pasta);
    return pasta;
}

QString AnexosTitulo::AbreAnexo(double id) { return GravaEAbreAnexo(LeAnexo(id)); }

QString GravaEAbreAnexo(const ConteudoAnexo& anexo)
{
    if (!anexo.encontrado)
        return {};
    const QString nome = NomeSeguroDoAnexo(anexo.nome);
    const QString caminho = AnexosTitulo::PastaAnexos() + nome;
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(anexo.bytes) != anexo.bytes.size() || !arquivo.commit()) {
        ui::MessageDlg(QStringLiteral("Não foi possível gravar o arquivo ") + caminho + QStringLiteral("."), ui::MsgDlgType::Error,
                       ui::mbOK);
        return {};
    }
    if (TipoExecutavel(nome) &&
        ui::MessageDlg(QStringLiteral("O arquivo \"") + nome +
                           QStringLiteral("\" é de um tipo que pode executar programas no computador. Deseja abri-lo mesmo assim?"),
                       ui::MsgDlgType::Warning, ui::mbYesNo) != ui::mrYes)
        return {};
    if (!AbreArquivo(caminho)) {
        ui::MessageDlg(QStringLiteral("Não foi possível abrir o arquivo ") + caminho + QStringLiteral("."), ui::MsgDlgType::Error,
                       ui::mbOK);
        return {};
    }
    return caminho;
}

} // namespace torka::payables
