#include "finance/receivables/InstrucoesTituloReceber.h"

#include "core/U_TORKA.h"
#include "finance/receivables/TituloReceberRegistro.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"

namespace torka::receivables {

namespace {

const char* const kSqlInstrucoes = R"SQL(/*PRG #4050*/
SELECT IT.DATA, IT.DATA_CRIACAO, IT.ID_INSTRUCAO_COBRANCA CODIGO_INSTRUCAO_COBRANCA, IT.USUARIO, IT.COMPLEMENTO,
       IT.SEQUENCIAL_INSTRUCAO_RECEBER, IT.SEQUENCIAL_TITULO_RECEBER, IT.SITUACAO_APROVACAO, IT.ID_BOLETIM_OCORRENCIA_DEV,
       IT.OBSERVACAO, IT.USUARIO_CRIACAO USERNAME, IC.DESCRICAO, IC.NECESSITA_APROVACAO, IC.CAMPO_MODIFICACAO,
       IC.ATUALIZA_TITULO, RM.NUMERO_REMESSA, RM.DATA DATA_REMESSA, IT.SEQUENCIAL_REMESSA, IT.SEQUENCIAL_RETORNO,
       RT.DATA DATA_RETORNO, SUBSTR(IT.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR,
       (SELECT MAX(A.USUARIO) FROM TORKA_FIN.TITULO_PAGAR_APROVACAO A
         WHERE A.TIPO = 'V' AND A.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER) USUARIO_VISTO,
       (SELECT TO_CHAR(MAX(A.DATA), 'DD/MM/YYYY HH24:MI:SS') FROM TORKA_FIN.TITULO_PAGAR_APROVACAO A
         WHERE A.TIPO = 'V' AND A.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER) DATA_VISTO,
       (SELECT MAX(A.USUARIO) FROM TORKA_FIN.TITULO_PAGAR_APROVACAO A
         WHERE A.TIPO = 'A' AND A.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER) USUARIO_APROVACAO,
       (SELECT TO_CHAR(MAX(A.DATA), 'DD/MM/YYYY HH24:MI:SS') FROM TORKA_FIN.TITULO_PAGAR_APROVACAO A
         WHERE A.TIPO = 'A' AND A.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER) DATA_APROVACAO
  FROM TORKA_FIN.INSTRUCAO_TITULO IT
  JOIN TORKA_FIN.INSTRUCAO_COBRANCA IC ON IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA
  LEFT JOIN TORKA_FIN.REMESSA RM ON RM.SEQUENCIAL_REMESSA = IT.SEQUENCIAL_REMESSA
  LEFT JOIN TORKA_FIN.RETORNO RT ON RT.SEQUENCIAL_RETORNO = IT.SEQUENCIAL_RETORNO
 WHERE IT.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL
 ORDER BY IT.DATA_CRIACAO, IT.SEQUENCIAL_INSTRUCAO_RECEBER)SQL";

const QString kInstrucaoDeDevolucao = QStringLiteral(
    "Esta instrução foi gerada através da uma devolução financeira, utilize este programa (Devolução Financeira) para "
    "efetuar a manutenção da instrução.");

bool instrucaoSemValor(const Variant& v) { return v.isNull() || v.AsString().trimmed().isEmpty(); }

Variant valorDaInstrucao(const QString& sql, const QString& parametro, const Variant& valor)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql);
    if (!parametro.isEmpty())
        q.ParamByName(parametro).SetValue(valor);
    q.Open();
    return q.IsEmpty() ? Variant() : q.Fields(0).Value();
}

int permissaoNaInstrucao(const Variant& codigo)
{
    return valorDaInstrucao(QStringLiteral("SELECT TORKA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(:CODIGO) FROM DUAL"),
                   QStringLiteral("CODIGO"), codigo)
        .AsInteger();
}

QString instrucaoEntreAspas(const QString& texto) { return QLatin1Char('"') + texto + QLatin1Char('"'); }

db::Database& bancoDasInstrucoes()
{
    db::Database* d = db::Database::Find(QStringLiteral("Data_Base"));
    if (!d)
        throw Exception(QStringLiteral("Data_Base não está conectado."));
    return *d;
}

} // namespace

bool PossuiInstrucaoCampo(double titulo, const QString& campo)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("/*PRG# 4050*/ SELECT COUNT(*) QTDE FROM TORKA_FIN.INSTRUCAO_TITULO IT "
                                   "JOIN TORKA_FIN.INSTRUCAO_COBRANCA IC ON IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA "
                                   "WHERE IT.SEQUENCIAL_TITULO_RECEBER = :CHAVE AND IC.CAMPO_MODIFICACAO = :CAMPO"));
    q.ParamByName(QStringLiteral("CHAVE")).SetValue(titulo);
    q.ParamByName(QStringLiteral("CAMPO")).SetValue(campo.toUpper());
    q.Open();
    return q.FieldValues(QStringLiteral("QTDE")).AsInteger() > 0;
}

InstrucoesTituloReceber::InstrucoesTituloReceber()
{
    Q_Instrucao.Name = QStringLiteral("Q_Instrucao");
    Q_Instrucao.SQL().SetText(QString::fromUtf8(kSqlInstrucoes));
    Q_Instrucao.SetCachedUpdates(true);
    Upd_Instrucao.InsertSQL().SetText(QStringLiteral(
        "/*PRG #4050*/ INSERT INTO TORKA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, ID_INSTRUCAO_COBRANCA, "
        "SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO, USUARIO_CRIACAO) VALUES "
        "(:SEQUENCIAL_INSTRUCAO_RECEBER, :CODIGO_INSTRUCAO_COBRANCA, :SEQUENCIAL_TITULO_RECEBER, :DATA, :USUARIO, "
        ":COMPLEMENTO, :OBSERVACAO, :DATA_CRIACAO, USER)"));
    Upd_Instrucao.ModifySQL().SetText(QStringLiteral(
        "/*PRG #4050*/ UPDATE TORKA_FIN.INSTRUCAO_TITULO SET OBSERVACAO = :OBSERVACAO "
        "WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER"));
    Upd_Instrucao.DeleteSQL().SetText(QStringLiteral(
        "/*PRG #4050*/ DELETE FROM TORKA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER"));
    Q_Instrucao.SetUpdateObject(&Upd_Instrucao);
    Q_Instrucao.AfterOpen = [](db::Dataset& d) {
        if (db::Field* f = d.FindField(QStringLiteral("DATA")))
            f->SetDisplayFormat(QStringLiteral("DD/MM/YYYY HH:NN"));
        if (db::Field* f = d.FindField(QStringLiteral("SEQUENCIAL_INSTRUCAO_RECEBER")))
            f->SetProviderFlags(f->ProviderFlags() | db::pfInKey);
    };
    Q_Instrucao.AfterInsert = [this](db::Dataset&) { Novo(); };
}

void InstrucoesTituloReceber::Abre(double titulo)
{
    titulo_ = titulo;
    Q_Instrucao.Close();
    Q_Instrucao.ParamByName(QStringLiteral("SEQUENCIAL")).SetValue(titulo);
    Q_Instrucao.Open();
}

void InstrucoesTituloReceber::Novo()
{
    if (Q_Instrucao.State() != db::DataSetState::Insert)
        return;  // Insert runs this again through AfterInsert
    const auto poe = [this](const char* campo, const Variant& v) { Q_Instrucao.FieldByName(QString::fromUtf8(campo)).SetValue(v); };
    poe("SEQUENCIAL_INSTRUCAO_RECEBER", ProximoSequencial(QStringLiteral("TORKA_FIN.SQ_INSTRUCAO_TITULO")));
    poe("SEQUENCIAL_TITULO_RECEBER", titulo_);
    poe("USUARIO", RetornaCodigoUsuario());
    poe("USERNAME", RetornaUsuario());
    const DateTime agora = DataServidor();
    poe("DATA", agora);
    poe("DATA_CRIACAO", agora);
}

bool InstrucoesTituloReceber::TemComplemento(double codigo)
{
    return valorDaInstrucao(QStringLiteral("SELECT COMPLEMENTO FROM TORKA_FIN.INSTRUCAO_COBRANCA WHERE ID_INSTRUCAO_COBRANCA = :CODIGO"),
                   QStringLiteral("CODIGO"), codigo)
               .AsInteger() == 1;
}

BotoesInstrucao InstrucoesTituloReceber::Botoes(bool consulta) const
{
    BotoesInstrucao b;
    if (!Q_Instrucao.Active() || Q_Instrucao.IsEmpty())
        return b;
    // An instruction a remittance carried stays, even when that remittance's row is gone.
    b.exclui = instrucaoSemValor(Q_Instrucao.FieldValues(QStringLiteral("SEQUENCIAL_REMESSA"))) &&
               instrucaoSemValor(Q_Instrucao.FieldValues(QStringLiteral("SEQUENCIAL_RETORNO"))) && !consulta;
    const Variant aprovacao = RetornaConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO"));
    b.modifica = instrucaoSemValor(aprovacao) || aprovacao.AsFloat() == 0 ||
                 !(Q_Instrucao.FieldValues(QStringLiteral("NECESSITA_APROVACAO")).AsInteger() == 1 &&
                   Q_Instrucao.FieldValues(QStringLiteral("SITUACAO_APROVACAO")).AsString() == QLatin1String("A"));
    return b;
}

void InstrucoesTituloReceber::ConfereAntesDeGravar(bool complementoExigido)
{
    const Variant codigo = Q_Instrucao.FieldValues(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"));
    if (instrucaoSemValor(codigo))
        throw ETituloRecusado(QStringLiteral("É necessário informar uma instrução de cobrança! Por Favor verifique! ."),
                              ui::MsgDlgType::Error);
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT CAMPO_MODIFICACAO, DESCRICAO, "
                                   "TORKA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(ID_INSTRUCAO_COBRANCA) PERMISSAO_USUARIO "
                                   "FROM TORKA_FIN.INSTRUCAO_COBRANCA WHERE ID_INSTRUCAO_COBRANCA = :CODIGO"));
    q.ParamByName(QStringLiteral("CODIGO")).SetValue(codigo);
    q.Open();
    {
        if (q.IsEmpty() || q.FieldValues(QStringLiteral("PERMISSAO_USUARIO")).AsInteger() == 0)
            throw ETituloRecusado(QStringLiteral("Operação não permitida! Usuário: ") + instrucaoEntreAspas(RetornaUsuario()) +
                                      QStringLiteral(", não tem permissão na instrução de cobrança: ") +
                                      instrucaoEntreAspas(q.IsEmpty() ? QString() : q.FieldValues(QStringLiteral("DESCRICAO")).AsString()) +
                                      QStringLiteral(".  Por favor, verifique"),
                                  ui::MsgDlgType::Information);
        if (q.FieldValues(QStringLiteral("CAMPO_MODIFICACAO")).AsString() == QLatin1String("I"))
            throw ETituloRecusado(QStringLiteral("ATENÇÃO: Instrução que altera a espécie de cobrança do titulo deverá ser "
                                                 "cadastrada a partir do programa específico para inclusão de instruções -> ") +
                                      instrucaoEntreAspas(QStringLiteral("Cadastro de Instruções")),
                                  ui::MsgDlgType::Information, QStringLiteral(".:: Atenção ::."));
    }
    Q_Instrucao.FieldByName(QStringLiteral("OBSERVACAO_MOSTRAR"))
        .SetValue(Q_Instrucao.FieldValues(QStringLiteral("OBSERVACAO")).AsString().left(250));
    if (!instrucaoSemValor(Q_Instrucao.FieldValues(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))))
        throw ETituloRecusado(kInstrucaoDeDevolucao, ui::MsgDlgType::Error);
    if (complementoExigido && instrucaoSemValor(Q_Instrucao.FieldValues(QStringLiteral("COMPLEMENTO"))))
        throw ETituloRecusado(QStringLiteral("É necessário preencher o complemento para esta instrução! Por Favor verifique! ."),
                              ui::MsgDlgType::Error);
}

void InstrucoesTituloReceber::ConfereAntesDeExcluir()
{
    const Variant codigo = Q_Instrucao.FieldValues(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"));
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT F.PERMITE_EXCLUIR_INSTRUCOES, "
                                   "TORKA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(:CODIGO_INSTRUCAO_COBRANCA) PERMISSAO_USUARIO "
                                   "FROM TORKA_RH.FUNCIONARIO F WHERE F.USERNAME = TRIM(USER)"));
    q.ParamByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).SetValue(codigo);
    q.Open();
    if (q.IsEmpty() || q.FieldValues(QStringLiteral("PERMITE_EXCLUIR_INSTRUCOES")).AsInteger() == 0)
        throw ETituloRecusado(QStringLiteral("Usuário não possui permissão para excluir a Instrução !"), ui::MsgDlgType::Information);
    if (q.FieldValues(QStringLiteral("PERMISSAO_USUARIO")).AsInteger() == 0)
        throw ETituloRecusado(QStringLiteral("Operação não permitida! Usuário: ") + instrucaoEntreAspas(RetornaUsuario()) +
                                  QStringLiteral(", não tem permissão na instrução de cobrança.  Por favor, verifique!"),
                              ui::MsgDlgType::Information);
    if (Q_Instrucao.FieldValues(QStringLiteral("ATUALIZA_TITULO")).AsInteger() == 1) {
        db::Query ultima(QStringLiteral("Data_Base"));
        ultima.SQL().SetText(QStringLiteral(
            "SELECT MAX(IT.DATA_CRIACAO) ULTIMA FROM TORKA_FIN.INSTRUCAO_TITULO IT "
            "JOIN TORKA_FIN.INSTRUCAO_COBRANCA IC ON IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA "
            "WHERE IT.SEQUENCIAL_TITULO_RECEBER = :TITULO AND IC.ATUALIZA_TITULO = 1"));
        ultima.ParamByName(QStringLiteral("TITULO")).SetValue(Q_Instrucao.FieldValues(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")));
        ultima.Open();
        const Variant a = ultima.FieldValues(QStringLiteral("ULTIMA"));
        const Variant b = Q_Instrucao.FieldValues(QStringLiteral("DATA_CRIACAO"));
        if (!a.isNull() && (b.isNull() || a.AsDateTime() != b.AsDateTime()))
            throw ETituloRecusado(QStringLiteral("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do "
                                                 "titulo devem ser excluídas de acordo com a ordem de criação das mesmas, a última "
                                                 "criada deverá ser a primeira a ser excluída."),
                                  ui::MsgDlgType::Error);
    }
    if (!instrucaoSemValor(Q_Instrucao.FieldValues(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))))
        throw ETituloRecusado(kInstrucaoDeDevolucao, ui::MsgDlgType::Error);
}

void InstrucoesTituloReceber::Grava()
{
    db::Database& db = bancoDasInstrucoes();
    const bool propria = !db.InTransaction();
    if (propria)
        db.StartTransaction();
    try {
        if (Q_Instrucao.State() != db::DataSetState::Browse)
            Q_Instrucao.Post();
        Q_Instrucao.ApplyUpdates();
        if (propria)
            db.Commit();
    } catch (...) {
        if (propria)
            db.Rollback();
        throw;
    }
    Q_Instrucao.CommitUpdates();
}

void InstrucoesTituloReceber::Exclui()
{
    ConfereAntesDeExcluir();
    db::Database& db = bancoDasInstrucoes();
    const bool propria = !db.InTransaction();
    if (propria)
        db.StartTransaction();
    try {
        Q_Instrucao.Delete();
        Q_Instrucao.ApplyUpdates();
        if (propria)
            db.Commit();
    } catch (...) {
        if (propria)
            db.Rollback();
        Q_Instrucao.CancelUpdates();
        throw;
    }
    Q_Instrucao.CommitUpdates();
}

} // namespace torka::receivables
