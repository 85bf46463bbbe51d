#include "finance/payables/children/OcorrenciasTitulo.h"

#include "core/U_TORKA.h"
#include "finance/payables/children/ConsultaSql.h"
#include "finance/payables/titles/TituloPagarDataset.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

namespace torka::payables {

namespace {

const char* const kOcorrencias =
    "SELECT H.ID_HISTORICO_OCORRENCIA, H.ID_OCORRENCIA_PAGAR, H.SEQUENCIAL_TITULO_PAGAR, H.DATA, H.USUARIO, H.COMPLEMENTO,\n"
    "  H.OBSERVACAO, H.DATA_CRIACAO, H.SEQUENCIAL_NOTA_ENTRADA, H.ORIGEM, O.DESCRICAO DESCRICAO_OCORRENCIA,\n"
    "  O.CAMPO_MODIFICACAO, SUBSTR(H.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR, L.ID_OCORRENCIA_LOGISTICA\n"
    "FROM TORKA_FIN.HISTORICO_OCORRENCIA H\n"
    "LEFT JOIN TORKA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\n"
    "LEFT JOIN TORKA_FIN.OCORRENCIA_LOGISTICA L ON L.ID_HISTORICO_OCORRENCIA = H.ID_HISTORICO_OCORRENCIA\n"
    "WHERE H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
    "ORDER BY H.DATA_CRIACAO, H.SEQUENCIAL_TITULO_PAGAR, H.ID_HISTORICO_OCORRENCIA";

QString EntreAspas(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

} // namespace

RegraComplemento RegraDoComplemento(const QString& tipo, const QString& campo, int temComplemento, const QString& numero,
                                    const QString& numeroBanco)
{
    RegraComplemento r;
    if (temComplemento != 1) {
        r.habilitado = false;
        r.cor = RegraComplemento::Cor::Menu;
        r.valor = QStringLiteral(".");
        return r;
    }
    if (tipo == QLatin1String("D")) {
        // A day/month/year date; the slashes are not stored, so the complement is eight digits.
        r.mascara = QStringLiteral("!99/99/0000;0;");
    } else if (tipo == QLatin1String("C")) {
        r.mascara = QString();
        if (campo == QLatin1String("U")) {
            r.valor = numero;
        } else if (campo == QLatin1String("R")) {
            r.valor = numeroBanco;
        } else if (campo == QLatin1String("G")) {
            r.valor = QStringLiteral(".");
            r.habilitado = false;
            r.cor = RegraComplemento::Cor::FaceBotao;
        }
    } else if (tipo == QLatin1String("V")) {
        r.valor = QStringLiteral(".");
        r.habilitado = false;
    }
    return r;
}

QString TextoOcorrenciaNaoPermitida(const QString& usuario, const QString& descricao)
{
    return QStringLiteral("Operação não permitida! Usuário: ") + EntreAspas(usuario) +
           QStringLiteral(", não tem permissão na oocorrencia a pagar: ") + EntreAspas(descricao) +
           QStringLiteral(".  Por favor, verifique!");
}

OcorrenciasTitulo::OcorrenciasTitulo(TituloPagarDataset& titulos) : titulos_(titulos)
{
    db::Query& q = Q_HistoricoOcorrencia;
    q.Name = QStringLiteral("Q_HistoricoOcorrencia");
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QLatin1String(kOcorrencias));
    q.SetCachedUpdates(true);
    Upd_HistoricoOcorrencia.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TORKA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR, SEQUENCIAL_TITULO_PAGAR,\n"
        "  DATA, USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO)\n"
        "VALUES (:ID_HISTORICO_OCORRENCIA, :ID_OCORRENCIA_PAGAR, :SEQUENCIAL_TITULO_PAGAR, :DATA, :USUARIO, :COMPLEMENTO,\n"
        "  :OBSERVACAO, :DATA_CRIACAO)"));
    Upd_HistoricoOcorrencia.ModifySQL().SetText(QStringLiteral(
        "UPDATE TORKA_FIN.HISTORICO_OCORRENCIA SET ID_OCORRENCIA_PAGAR = :ID_OCORRENCIA_PAGAR,\n"
        "  SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DATA = :DATA, USUARIO = :USUARIO, COMPLEMENTO = :COMPLEMENTO,\n"
        "  OBSERVACAO = :OBSERVACAO\n"
        "WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA"));
    Upd_HistoricoOcorrencia.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM TORKA_FIN.HISTORICO_OCORRENCIA WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA"));
    q.SetUpdateObject(&Upd_HistoricoOcorrencia);
    DS_HistoricoOcorrencia.SetDataSet(&q);
    q.AfterInsert = [this](db::Dataset&) { DepoisDeInserir(); };
    q.BeforePost = [this](db::Dataset&) { AntesDeGravar(); };
    q.BeforeDelete = [this](db::Dataset&) { AntesDeExcluir(); };
    q.AfterPost = [this](db::Dataset&) {
        if (!RegistraLog)
            return;
        auto f = [this](const char* c) { return Titulo().FieldByName(QLatin1String(c)).AsString(); };
        auto dinheiro = [this](const char* c) {
            return FormatFloat(QStringLiteral("###,###,##0.00"), Titulo().FieldByName(QLatin1String(c)).AsFloat());
        };
        RegistraLog(QStringLiteral("Chave: ") + f("SEQUENCIAL_TITULO_PAGAR") + QStringLiteral("; Emissao: ") + f("DATA_EMISSAO") +
                    QStringLiteral("; Vencimento: ") + f("DATA_VENCIMENTO") + QStringLiteral("; Valor: ") + dinheiro("VALOR") +
                    QStringLiteral("; Baixa: ") + f("DATA_BAIXA") + QStringLiteral("; Valor Pago: ") + dinheiro("VALOR_PAGO") +
                    QStringLiteral("; Local de cobrança: ") + f("CODIGO_EMPRESA_LOCAL"));
    };
}

db::Query& OcorrenciasTitulo::Titulo() const { return titulos_.Q_TituloPagar; }

void OcorrenciasTitulo::Reabre()
{
    Q_HistoricoOcorrencia.Close();
    Q_HistoricoOcorrencia.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        .SetValue(Titulo().FieldValues(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")));
    Q_HistoricoOcorrencia.Open();
}

void OcorrenciasTitulo::Recusa(const QString& texto, ui::MsgDlgType tipo, bool foca)
{
    ui::MessageDlg(texto, tipo, ui::mbOK);
    if (foca && FocaOcorrencia)
        FocaOcorrencia();
    Abort();
}

void OcorrenciasTitulo::DepoisDeInserir()
{
    db::Query& q = Q_HistoricoOcorrencia;
    const DateTime agora = DataServidor();
    q.FieldByName(QStringLiteral("ID_HISTORICO_OCORRENCIA")).SetAsFloat(ProximoSequencial(QStringLiteral("TORKA_FIN.SQ_HISTORICO_OCORRENCIA")));
    q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetValue(Titulo().FieldValues(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")));
    q.FieldByName(QStringLiteral("USUARIO")).SetAsString(RetornaUsuario());
    q.FieldByName(QStringLiteral("DATA")).SetAsDateTime(DateTime::fromQDate(agora.toQDate()));
    q.FieldByName(QStringLiteral("DATA_CRIACAO")).SetAsDateTime(agora);
}

void OcorrenciasTitulo::AntesDeGravar()
{
    db::Query& q = Q_HistoricoOcorrencia;
    db::Query tipo;
    tipo.SetDatabaseName(QStringLiteral("Data_Base"));
    tipo.SQL().SetText(QStringLiteral("SELECT DESCRICAO, TORKA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(ID_OCORRENCIA_PAGAR) "
                                      "FROM TORKA_FIN.OCORRENCIA_PAGAR WHERE ID_OCORRENCIA_PAGAR = :CODIGO"));
    tipo.ParamByName(QStringLiteral("CODIGO")).SetAsFloat(q.FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).AsFloat());
    tipo.Open();
    if (!tipo.Eof() && tipo.Fields(1).AsInteger() == 0)
        Recusa(TextoOcorrenciaNaoPermitida(RetornaUsuario(), tipo.Fields(0).AsString()), ui::MsgDlgType::Error, true);
    if (q.FieldByName(QStringLiteral("COMPLEMENTO")).AsString().isEmpty())
        Recusa(QStringLiteral("Por Favor informe o Complemento!"), ui::MsgDlgType::Warning, true);
}

void OcorrenciasTitulo::AntesDeExcluir()
{
    db::Query& q = Q_HistoricoOcorrencia;
    auto f = [&q](const char* c) -> db::Field& { return q.FieldByName(QLatin1String(c)); };
    if (!f("SEQUENCIAL_NOTA_ENTRADA").IsNull() && f("ORIGEM").AsString() == QLatin1String("A") &&
        f("OBSERVACAO").AsString().left(5) == QLatin1String("(CVF)"))
        Recusa(QStringLiteral("Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de Vencimento em "
                              "dias Fixo. Por favor verifique."),
               ui::MsgDlgType::Error, false);
    const bool atualiza = ValorSql(QStringLiteral("SELECT ATUALIZA_TITULO FROM TORKA_FIN.OCORRENCIA_PAGAR WHERE ID_OCORRENCIA_PAGAR = :K"),
                                   {{"K", f("ID_OCORRENCIA_PAGAR").Value()}})
                              .AsInteger() == 1;
    if (!atualiza)
        return;
    // Updating occurrences change the title in their order: they are undone last-in, first-out.
    const Variant ultima = ValorSql(QStringLiteral("SELECT MAX(H.DATA_CRIACAO) FROM TORKA_FIN.HISTORICO_OCORRENCIA H, "
                                                   "TORKA_FIN.OCORRENCIA_PAGAR O WHERE O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR "
                                                   "AND O.ATUALIZA_TITULO = 1 AND H.SEQUENCIAL_TITULO_PAGAR = :T"),
                                    {{"T", f("SEQUENCIAL_TITULO_PAGAR").Value()}});
    const bool estaEAUltima = !f("DATA_CRIACAO").IsNull() && !ultima.isNull() &&
                              ultima.AsDateTime() == f("DATA_CRIACAO").AsDateTime();
    if (!ultima.isNull() && !estaEAUltima)
        Recusa(QStringLiteral("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem "
                              "ser excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira "
                              "a ser excluída."),
               ui::MsgDlgType::Error, false);
}

bool OcorrenciasTitulo::PermiteExcluir()
{
    db::Query& q = Q_HistoricoOcorrencia;
    db::Query direitos;
    direitos.SetDatabaseName(QStringLiteral("Data_Base"));
    direitos.SQL().SetText(QStringLiteral("SELECT F.PERMITE_EXCLUIR_OCORRENCIA, TORKA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(:KIND) "
                                          "FROM TORKA_RH.FUNCIONARIO F WHERE F.USERNAME = TRIM(USER)"));
    direitos.ParamByName(QStringLiteral("KIND")).SetValue(q.FieldValues(QStringLiteral("ID_OCORRENCIA_PAGAR")));
    direitos.Open();
    if (direitos.Eof() || direitos.Fields(0).AsInteger() == 0) {
        ui::MessageDlg(QStringLiteral("Usuário não possui permissão para excluir a Ocorrência !"), ui::MsgDlgType::Information, ui::mbOK);
        return false;
    }
    if (direitos.Fields(1).AsInteger() == 0) {
        ui::MessageDlg(QStringLiteral("Operação não permitida! Usuário: ") + EntreAspas(RetornaUsuario()) +
                           QStringLiteral(", não tem permissão na Ocorrência à pagar.  Por favor, verifique!"),
                       ui::MsgDlgType::Error, ui::mbOK);
        return false;
    }
    const double logistica = q.FieldByName(QStringLiteral("ID_OCORRENCIA_LOGISTICA")).AsFloat();
    if (logistica > 0) {
        ui::MessageDlg(QStringLiteral("Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (") +
                           FloatToStr(logistica) +
                           QStringLiteral("). Por favor, efetue a exclusão pela tela de Ocorrência de Logística."),
                       ui::MsgDlgType::Information, ui::mbOK);
        return false;
    }
    return true;
}

void OcorrenciasTitulo::RecarregaTitulo()
{
    db::Query& t = Titulo();
    if (t.State() == db::DataSetState::Edit || t.State() == db::DataSetState::Insert)
        t.Cancel();
    if (t.UpdatesPending())
        t.CancelUpdates();
    // The row is found again by its key alone: its other columns are what may have changed.
    db::Field& chave = t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
    chave.SetProviderFlags(chave.ProviderFlags() | db::pfInKey);
    t.RefreshRecord();
}

} // namespace torka::payables
