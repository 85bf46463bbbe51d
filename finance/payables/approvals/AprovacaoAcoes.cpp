#include "finance/payables/approvals/AprovacaoAcoes.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"

#include <QRegularExpression>

namespace torka::payables {

namespace {

// What each kind is called in the package and which table holds it.
struct Especie {
    const char* tipo;
    const char* sufixo;
    const char* nome;
    const char* tabela;
    const char* chave;
};

constexpr Especie kEspecies[] = {
    {"T", "", "Título", "TORKA_FIN.TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR"},
    {"M", "_MOVIMENTO", "Movimento", "TORKA_FIN.MOVIMENTO_BANCARIO", "SEQUENCIAL_MOVIMENTO_BANCARIO"},
    {"I", "_INSTRUCAO", "Instrução", "TORKA_FIN.INSTRUCAO_TITULO", "SEQUENCIAL_INSTRUCAO_RECEBER"},
    {"O", "_OCORRENCIA", "Ocorrência", "TORKA_FIN.HISTORICO_OCORRENCIA", "ID_HISTORICO_OCORRENCIA"},
};

const Especie* especie(const QString& tipo)
{
    const QString t = tipo.trimmed();
    for (const Especie& e : kEspecies)
        if (t == QLatin1String(e.tipo))
            return &e;
    return nullptr;
}

// The candidates' modes for a user's mode and a row's situation.
struct Redirecionamento {
    const char* modoUsuario;
    const char* situacao;
    const char* modos;
};
constexpr Redirecionamento kRedirecionamentos[] = {
    {"N", "N", "VA"}, {"V", "N", "VA"}, {"V", "V", "A"}, {"A", "N", "VA"}, {"A", "V", "A"},
};

QString semCodigoOracle(const QString& mensagem)
{
    static const QRegularExpression codigo(QStringLiteral("^ORA-\\d+:\\s*"));
    return QString(mensagem).remove(codigo).trimmed();
}

QString descricao(const ItemAprovacao& item)
{
    const Especie* e = especie(item.Tipo);
    return QStringLiteral("%1 %2").arg(e ? QString::fromUtf8(e->nome) : item.Tipo.trimmed(),
                                       QString::number(item.Chave, 'f', 0));
}

// The package call of one row, without a COMMIT of its own: the run commits once.
void executaBloco(db::Database& database, const QString& procedimento, double chave, bool comUm)
{
    db::Query q(database.DatabaseName());
    q.SQL().SetText(QStringLiteral(" BEGIN %1(:CHAVE%2); END; ")
                        .arg(procedimento, comUm ? QStringLiteral(", 1") : QString()));
    q.ParamByName(QStringLiteral("CHAVE")).SetAsFloat(chave);
    q.ExecSQL();
}

} // namespace

QString ResultadoAprovacao::Resumo() const
{
    if (Ignorados.empty())
        return {};
    QString texto = QStringLiteral("Itens não processados:");
    for (const ItemIgnorado& i : Ignorados)
        texto += QStringLiteral("\r\n%1: %2").arg(descricao(i.Item), i.Motivo);
    return texto;
}

QString ProcedimentoAprovacao(const QString& tipo, AcaoAprovacao acao)
{
    const Especie* e = especie(tipo);
    if (!e)
        return {};
    const char* verbo = acao == AcaoAprovacao::Vistar ? "VISTAR" : acao == AcaoAprovacao::Aprovar ? "APROVAR" : "NAO_APROVAR";
    return QStringLiteral("TORKA_FIN.PKG_TITULO_PAGAR_APROVACAO.%1%2").arg(QLatin1String(verbo), QLatin1String(e->sufixo));
}

ResultadoAprovacao ExecutaAprovacao(db::Database& database, AcaoAprovacao acao,
                                    const std::vector<ItemAprovacao>& itens, const QString& usuario,
                                    const std::function<void(const ItemAprovacao&)>& aposItem)
{
    const QString eu = usuario.trimmed();
    ResultadoAprovacao resultado;
    // The whole selection is one transaction, its write lock taken before the first
    // row is read (a second workstation's run waits for this one's commit and then
    // finds the rows signed); each row is a savepoint of it.
    const bool transacaoPropria = !database.InTransaction();
    if (transacaoPropria)
        database.StartTransaction();
    try {
        for (const ItemAprovacao& item : itens) {
            const QString procedimento = ProcedimentoAprovacao(item.Tipo, acao);
            if (procedimento.isEmpty()) {
                resultado.Ignorados.push_back({item, QStringLiteral("tipo de item desconhecido.")});
                continue;
            }
            if (acao != AcaoAprovacao::NaoAprovar && item.Criacao.trimmed() == eu) {
                resultado.Ignorados.push_back({item, QStringLiteral("item criado pelo próprio usuário.")});
                continue;
            }
            if (acao == AcaoAprovacao::Aprovar && item.UsuarioVisto.trimmed() == eu) {
                resultado.Ignorados.push_back({item, QStringLiteral("item vistado pelo próprio usuário.")});
                continue;
            }
            db::Savepoint linha(database);
            try {
                executaBloco(database, procedimento, item.Chave, acao == AcaoAprovacao::Aprovar);
                linha.Release();
                ++resultado.Feitos;
            } catch (const db::DatabaseError& e) {
                // An error that took the transaction with it leaves nothing of the run to keep.
                if (!database.InTransaction())
                    throw;
                linha.RollbackTo();
                resultado.Ignorados.push_back({item, semCodigoOracle(e.Message())});
            }
            if (aposItem)
                aposItem(item);
        }
        if (transacaoPropria)
            database.Commit();
    } catch (...) {
        if (transacaoPropria && database.InTransaction())
            database.Rollback();
        throw;
    }
    return resultado;
}

QStringList ModosCandidatosRedirecionamento(const QString& modoUsuario, const QString& situacao)
{
    const QString modo = modoUsuario.trimmed();
    const QString s = situacao.trimmed().isEmpty() ? QStringLiteral("N") : situacao.trimmed();
    for (const Redirecionamento& r : kRedirecionamentos)
        if (modo == QLatin1String(r.modoUsuario) && s == QLatin1String(r.situacao)) {
            QStringList modos;
            for (const char* c = r.modos; *c; ++c)
                modos << QString(QLatin1Char(*c));
            return modos;
        }
    return {};
}

QString SituacaoAtual(db::Database& database, const QString& tipo, double chave)
{
    const Especie* e = especie(tipo);
    if (!e)
        return {};
    db::Query q(database.DatabaseName());
    q.SQL().SetText(QStringLiteral("SELECT NVL(SITUACAO_APROVACAO, 'N') FROM %1 WHERE %2 = :CHAVE")
                        .arg(QLatin1String(e->tabela), QLatin1String(e->chave)));
    q.ParamByName(QStringLiteral("CHAVE")).SetAsFloat(chave);
    q.Open();
    const QString situacao = q.Eof() ? QString() : q.Fields(0).AsString().trimmed();
    q.Close();
    return situacao;
}

CandidatosRedirecionamento CandidatosParaRedirecionar(db::Database& database, const QString& modoUsuario,
                                                      const std::vector<ItemAprovacao>& itens)
{
    CandidatosRedirecionamento c;
    bool primeiro = true;
    for (const ItemAprovacao& item : itens) {
        const QString situacao = SituacaoAtual(database, item.Tipo, item.Chave);
        const QStringList modos = situacao.isEmpty() ? QStringList() : ModosCandidatosRedirecionamento(modoUsuario, situacao);
        if (modos.isEmpty()) {
            c.Ignorados.push_back({item, situacao.isEmpty() ? QStringLiteral("item não encontrado.")
                                                            : QStringLiteral("situação %1 não permite redirecionar.").arg(situacao)});
            continue;
        }
        c.Itens.push_back(item);
        if (primeiro) {
            c.Modos = modos;
            primeiro = false;
        } else {
            QStringList comuns;
            for (const QString& m : c.Modos)
                if (modos.contains(m))
                    comuns << m;
            c.Modos = comuns;
        }
    }
    return c;
}

QString CandidatosRedirecionamento::Sql() const
{
    // The modes come from the table above, never from typed text.
    QStringList lista;
    for (const QString& m : Modos)
        lista << QStringLiteral("'%1'").arg(m);
    if (lista.isEmpty())
        lista << QStringLiteral("NULL");
    return QStringLiteral("SELECT NOME, USERNAME FROM TORKA_RH.FUNCIONARIO "
                          " WHERE APROVACAO_PAGAMENTO = 1 AND APROVACAO_MODO IN (%1) AND USERNAME <> USER "
                          " ORDER BY NOME")
        .arg(lista.join(QLatin1Char(',')));
}

namespace {

ResultadoAprovacao redirecionaTodos(db::Database& database, const std::vector<ItemAprovacao>& itens,
                                    const QString& usuarioDestino, const QStringList& modosPermitidos)
{
    ResultadoAprovacao resultado;
    const QString destino = usuarioDestino.trimmed();
    db::Query alvo(database.DatabaseName());
    alvo.SQL().SetText(QStringLiteral("SELECT APROVACAO_MODO FROM TORKA_RH.FUNCIONARIO "
                                      " WHERE USERNAME = :USUARIO AND APROVACAO_PAGAMENTO = 1 AND USERNAME <> USER"));
    alvo.ParamByName(QStringLiteral("USUARIO")).SetAsString(destino);
    alvo.Open();
    const QString modoDestino = alvo.Eof() ? QString() : alvo.Fields(0).AsString().trimmed();
    alvo.Close();
    const bool destinoValido = !modoDestino.isEmpty() && modosPermitidos.contains(modoDestino);
    for (const ItemAprovacao& item : itens) {
        const Especie* e = especie(item.Tipo);
        if (!e) {
            resultado.Ignorados.push_back({item, QStringLiteral("tipo de item desconhecido.")});
            continue;
        }
        if (!destinoValido) {
            resultado.Ignorados.push_back({item, QStringLiteral("usuário %1 não pode receber o item.").arg(destino)});
            continue;
        }
        const QString situacao = SituacaoAtual(database, item.Tipo, item.Chave);
        if (situacao.isEmpty() || situacao == QLatin1String("A") || situacao == QLatin1String("R")) {
            resultado.Ignorados.push_back({item, situacao.isEmpty() ? QStringLiteral("item não encontrado.")
                                                                    : QStringLiteral("situação %1 não permite redirecionar.").arg(situacao)});
            continue;
        }
        db::ParamList params;
        params.CreateParam(db::FieldType::String, QStringLiteral("USUARIO")).SetAsString(destino);
        params.CreateParam(db::FieldType::Float, QStringLiteral("CHAVE")).SetAsFloat(item.Chave);
        database.Execute(QStringLiteral("UPDATE %1 SET USUARIO_REDIRECIONAMENTO = :USUARIO, DATA_REDIRECIONAMENTO = SYSDATE "
                                        " WHERE %2 = :CHAVE")
                             .arg(QLatin1String(e->tabela), QLatin1String(e->chave)),
                         &params);
        ++resultado.Feitos;
    }
    return resultado;
}

} // namespace

ResultadoAprovacao Redireciona(db::Database& database, const std::vector<ItemAprovacao>& itens,
                               const QString& usuarioDestino, const QStringList& modosPermitidos)
{
    ResultadoAprovacao resultado;
    // One transaction, as the signing acts: every selected row is handed over, or none.
    db::EmUmaTransacao(database, [&] { resultado = redirecionaTodos(database, itens, usuarioDestino, modosPermitidos); });
    return resultado;
}

} // namespace torka::payables
