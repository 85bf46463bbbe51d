#include "registry/entities/suppliers/ContasBancariasEntidade.h"

#include "core/U_TORKA.h"
#include "core/pix/ChavePix.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/suppliers/CadastroFornecedor.h"
#include "registry/entities/GravacaoNaTransacao.h"

#include <QStringList>

namespace torka::registry {

namespace {

const char* const kColunasConta[] = {"ID_CONTA_CORRENTE_ENTIDADE", "ID_ENTIDADE", "ID_ENTIDADE_FAVORECIDO", "CODIGO_BANCO",
                                "AGENCIA", "DIGITO_AGENCIA", "CONTA", "DIGITO_CONTA", "TIPO_PESSOA_FAVORECIDO", "ATIVA",
                                "NOME", "TIPO_CONTA", "CNPJ_CPF_FAVORECIDO", "BENEFICIARIO_TERCEIRO", "TIPO_CHAVE",
                                "CHAVE_PIX"};

QString ListaConta(const QString& forma)
{
    QStringList partes;
    for (const char* c : kColunasConta)
        partes << forma.arg(QLatin1String(c));
    return partes.join(QStringLiteral(", "));
}

Recusa ErroConta(const char* texto, const char* campo) { return {QString::fromUtf8(texto), TipoMensagem::Erro, QLatin1String(campo)}; }

} // namespace

ContasBancariasEntidade::ContasBancariasEntidade(CadastroEntidade& entidade) : entidade_(entidade)
{
    db::Query& q = Q_ContaCorrenteEntidade;
    q.Name = QStringLiteral("Q_ContaCorrenteEntidade");
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QLatin1String(kProgramaFornecedor) + QStringLiteral(
        " SELECT C.*, B.NOME AS NOME_BANCO, CASE WHEN C.ATIVA = 1 THEN 'Sim' ELSE 'Não' END AS DESCRICAO_ATIVA, "
        "CASE C.TIPO_CONTA WHEN 1 THEN 'Corrente' WHEN 2 THEN 'Poupança' ELSE 'PIX' END AS DESCRICAO_TIPO_CONTA, "
        "F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL AS RAZAO_FAVORECIDO FROM TORKA_FIN.CONTA_CORRENTE_ENTIDADE C "
        "LEFT JOIN TORKA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO "
        "LEFT JOIN TORKA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE_FAVORECIDO "
        "LEFT JOIN TORKA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = E.ID_ENTIDADE "
        "WHERE C.ID_ENTIDADE = :ID_ENTIDADE ORDER BY C.ATIVA DESC, C.ID_CONTA_CORRENTE_ENTIDADE DESC"));
    q.SetCachedUpdates(true);
    q.SetUpdateObject(&UPD_ContaCorrenteEntidade);
    UPD_ContaCorrenteEntidade.InsertSQL().SetText(
        QStringLiteral("INSERT INTO TORKA_FIN.CONTA_CORRENTE_ENTIDADE (%1) VALUES (%2)")
            .arg(ListaConta(QStringLiteral("%1")), ListaConta(QStringLiteral(":%1"))));
    UPD_ContaCorrenteEntidade.ModifySQL().SetText(
        QStringLiteral("UPDATE TORKA_FIN.CONTA_CORRENTE_ENTIDADE SET %1 WHERE ID_CONTA_CORRENTE_ENTIDADE = "
                       ":OLD_ID_CONTA_CORRENTE_ENTIDADE")
            .arg(ListaConta(QStringLiteral("%1 = :%1"))));
    UPD_ContaCorrenteEntidade.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM TORKA_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_CONTA_CORRENTE_ENTIDADE = :OLD_ID_CONTA_CORRENTE_ENTIDADE"));
}

void ContasBancariasEntidade::Abre()
{
    Q_ContaCorrenteEntidade.Close();
    Q_ContaCorrenteEntidade.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsInteger(entidade_.IdEntidade());
    Q_ContaCorrenteEntidade.Open();
}

void ContasBancariasEntidade::Novo(const QString& razaoSocial)
{
    db::Query& q = Q_ContaCorrenteEntidade;
    q.Append();
    const auto define = [&q](const char* nome, const Variant& v) { q.FieldByName(QLatin1String(nome)).SetValue(v); };
    define("ID_CONTA_CORRENTE_ENTIDADE",
           Variant(static_cast<int>(ProximoSequencial(QStringLiteral("TORKA_FIN.SQ_CONTA_CORRENTE_ENTIDADE")))));
    define("ID_ENTIDADE", Variant(entidade_.IdEntidade()));
    define("NOME", Variant(razaoSocial));
    define("ATIVA", Variant(1));
    define("TIPO_CONTA", Variant(1));
    define("CNPJ_CPF_FAVORECIDO", Variant(entidade_.qryEntidade.FieldByName(QStringLiteral("CPF_CNPJ")).AsString()));
    define("TIPO_PESSOA_FAVORECIDO",
           Variant(entidade_.qryEntidade.FieldByName(QStringLiteral("TIPO_ENTIDADE")).AsString()));
    define("BENEFICIARIO_TERCEIRO", Variant(0));
}

std::optional<Recusa> ContasBancariasEntidade::DefineFavorecido(const QString& codigoFornecedor)
{
    db::Query& q = Q_ContaCorrenteEntidade;
    const auto limpa = [&q](std::initializer_list<const char*> nomes) {
        for (const char* n : nomes)
            q.FieldByName(QLatin1String(n)).Clear();
    };
    const QString codigo = codigoFornecedor.trimmed();
    if (codigo.isEmpty() || codigo.toLongLong() == 0) {
        limpa({"CODIGO_FORNECEDOR", "ID_ENTIDADE_FAVORECIDO", "RAZAO_FAVORECIDO"});
        return std::nullopt;
    }
    db::Query f(QStringLiteral("Data_Base"));
    f.SQL().SetText(QStringLiteral(
        "SELECT ID_ENTIDADE, RAZAO_SOCIAL, CGC, TIPO_PESSOA, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, "
        "CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_CORRENTE, FORMA_LANCAMENTO, TIPO_CHAVE, CHAVE_PIX FROM "
        "TORKA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO AND SITUACAO = 'A'"));
    f.ParamByName(QStringLiteral("CODIGO")).SetAsString(codigo);
    f.Open();
    if (f.IsEmpty()) {
        limpa({"CODIGO_FORNECEDOR", "ID_ENTIDADE_FAVORECIDO", "RAZAO_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO", "CODIGO_BANCO",
               "NOME_BANCO", "AGENCIA", "CONTA", "DIGITO_AGENCIA", "DIGITO_CONTA"});
        return Recusa{QStringLiteral("Favorecido inválido, ou não ativo no Sistema!"), TipoMensagem::Aviso,
                      QStringLiteral("CODIGO_FORNECEDOR")};
    }
    const auto copia = [&](const char* destino, const char* origem) {
        q.FieldByName(QLatin1String(destino)).SetValue(f.FieldByName(QLatin1String(origem)).Value());
    };
    q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsString(codigo);
    copia("ID_ENTIDADE_FAVORECIDO", "ID_ENTIDADE");
    copia("RAZAO_FAVORECIDO", "RAZAO_SOCIAL");
    copia("NOME", "RAZAO_SOCIAL");
    copia("CNPJ_CPF_FAVORECIDO", "CGC");
    copia("TIPO_PESSOA_FAVORECIDO", "TIPO_PESSOA");
    copia("CODIGO_BANCO", "CODIGO_BANCO");
    copia("AGENCIA", "CODIGO_AGENCIA");
    copia("CONTA", "CONTA_CORRENTE_FORNECEDOR");
    copia("DIGITO_AGENCIA", "DIGITO_AGENCIA");
    copia("DIGITO_CONTA", "DIGITO_CONTA_CORRENTE");
    q.FieldByName(QStringLiteral("TIPO_CONTA"))
        .SetValue(Variant(f.FieldByName(QStringLiteral("FORMA_LANCAMENTO")).AsString().trimmed() == u"P" ? 3 : 1));
    copia("TIPO_CHAVE", "TIPO_CHAVE");
    copia("CHAVE_PIX", "CHAVE_PIX");
    AtualizaNomeBanco();
    return std::nullopt;
}

void ContasBancariasEntidade::AtualizaNomeBanco()
{
    db::Query& q = Q_ContaCorrenteEntidade;
    if (q.State() != db::DataSetState::Edit && q.State() != db::DataSetState::Insert)
        return;
    const db::Field& banco = q.FieldByName(QStringLiteral("CODIGO_BANCO"));
    q.FieldByName(QStringLiteral("NOME_BANCO"))
        .SetValue(banco.AsString().trimmed().isEmpty()
                      ? Variant()
                      : RetornaCampo(QStringLiteral("TORKA_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"),
                                     {}, banco.Value()));
}

std::optional<Recusa> ContasBancariasEntidade::Confere()
{
    db::Query& q = Q_ContaCorrenteEntidade;
    const auto texto = [&q](const char* nome) { return q.FieldByName(QLatin1String(nome)).AsString().trimmed(); };
    const auto limpa = [&q](std::initializer_list<const char*> nomes) {
        for (const char* n : nomes)
            q.FieldByName(QLatin1String(n)).Clear();
    };
    q.FieldByName(QStringLiteral("DESCRICAO_ATIVA"))
        .SetAsString(q.FieldByName(QStringLiteral("ATIVA")).AsInteger() == 1 ? QStringLiteral("Sim") : QStringLiteral("Não"));
    const int tipoConta = q.FieldByName(QStringLiteral("TIPO_CONTA")).AsInteger();
    q.FieldByName(QStringLiteral("DESCRICAO_TIPO_CONTA"))
        .SetAsString(tipoConta == 1 ? QStringLiteral("Corrente") : tipoConta == 2 ? QStringLiteral("Poupança") : QStringLiteral("PIX"));
    const QString tipo = texto("TIPO_CHAVE");
    if (tipoConta == 3 && tipo != modalidades::tipo_chave::DadosBancarios) {
        if (tipo.isEmpty())
            return ErroConta("Atenção! É obrigatório informar o Tipo Chave Pix! Por favor, verifique!", "TIPO_CHAVE");
        const QString chave = q.FieldByName(QStringLiteral("CHAVE_PIX")).AsString();
        if (chave.trimmed().isEmpty())
            return ErroConta("Atenção! É obrigatório informar a Chave Pix! Por favor, verifique!", "CHAVE_PIX");
        if (const std::optional<QString> r = modalidades::ConfereChave(tipo, chave))
            return Recusa{MensagemFormatoChave(tipo, *r), TipoMensagem::Erro, QStringLiteral("CHAVE_PIX")};
        q.FieldByName(QStringLiteral("CHAVE_PIX")).SetAsString(modalidades::NormalizaChave(tipo, chave));
        limpa({"CODIGO_BANCO", "NOME_BANCO", "AGENCIA", "DIGITO_AGENCIA", "CONTA", "DIGITO_CONTA"});
    } else {
        if (texto("CODIGO_BANCO").isEmpty())
            return ErroConta("Atenção! É obrigatório informar o Banco! Por favor, verifique!", "CODIGO_BANCO");
        if (texto("AGENCIA").isEmpty())
            return ErroConta("Atenção! É obrigatório informar a Agência! Por favor, verifique!", "AGENCIA");
        if (texto("CONTA").isEmpty())
            return ErroConta("Atenção! É obrigatório informar a Conta! Por favor, verifique!", "CONTA");
        if (texto("DIGITO_CONTA").isEmpty())
            return ErroConta("Atenção! É obrigatório informar o Dígito da Conta! Por favor, verifique!", "DIGITO_CONTA");
        limpa({"CHAVE_PIX"});
    }
    const db::Field& favorecido = q.FieldByName(QStringLiteral("ID_ENTIDADE_FAVORECIDO"));
    const bool insercao = q.State() == db::DataSetState::Insert;
    if (insercao || favorecido.AsString() != (favorecido.OldValue().isNull() ? QString() : favorecido.OldValue().AsString())) {
        db::Query d(QStringLiteral("Data_Base"));
        d.SQL().SetText(QStringLiteral(
            "SELECT 1 FROM TORKA_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_ENTIDADE = :ID_ENTIDADE AND ID_ENTIDADE_FAVORECIDO = "
            ":FAVORECIDO AND ID_CONTA_CORRENTE_ENTIDADE <> :CHAVE"));
        d.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsInteger(q.FieldByName(QStringLiteral("ID_ENTIDADE")).AsInteger());
        d.ParamByName(QStringLiteral("FAVORECIDO")).SetAsInteger(favorecido.IsNull() ? 0 : favorecido.AsInteger());
        d.ParamByName(QStringLiteral("CHAVE"))
            .SetAsInteger(q.FieldByName(QStringLiteral("ID_CONTA_CORRENTE_ENTIDADE")).AsInteger());
        d.Open();
        if (!d.IsEmpty())
            return Recusa{QStringLiteral("Atenção! Favorecido já cadastrado para essa Entidade."), TipoMensagem::Aviso, {}};
    }
    if (q.FieldByName(QStringLiteral("BENEFICIARIO_TERCEIRO")).AsInteger() == 1
        && q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsInteger() == 0)
        return Recusa{QStringLiteral("Atenção! É Necessário informar o Favorecido!"), TipoMensagem::Aviso,
                      QStringLiteral("CODIGO_FORNECEDOR")};
    return std::nullopt;
}

QString ContasBancariasEntidade::descreve(bool antigos) const
{
    QStringList partes;
    for (const char* c : kColunasConta) {
        const db::Field& f = Q_ContaCorrenteEntidade.FieldByName(QLatin1String(c));
        const Variant v = antigos ? f.OldValue() : f.Value();
        partes << QLatin1String(c).toString().toLower() + u'=' + (v.isNull() ? QString() : v.AsString());
    }
    return partes.join(QStringLiteral(", "));
}

void ContasBancariasEntidade::audita(const QString& acao, const QString& antes, const QString& depois)
{
    db::Query log(QStringLiteral("Data_Base"));
    log.SQL().SetText(QStringLiteral("INSERT INTO TORKA.LOG_TORKA (USUARIO, DATA, FORM, ACTION, OBSERVACAO) "
                                     "VALUES (USER, SYSDATE, :FORM, :ACAO, :OBSERVACAO)"));
    log.ParamByName(QStringLiteral("FORM")).SetAsString(QStringLiteral("F_Entidade2_Fornecedor_ContasBancarias"));
    log.ParamByName(QStringLiteral("ACAO")).SetAsString(acao);
    log.ParamByName(QStringLiteral("OBSERVACAO"))
        .SetAsString(QStringLiteral("Entidade %1: antes (%2); depois (%3)").arg(entidade_.IdEntidade()).arg(antes, depois));
    log.ExecSQL();
}

std::optional<Recusa> ContasBancariasEntidade::Grava()
{
    db::Query& q = Q_ContaCorrenteEntidade;
    if (q.State() != db::DataSetState::Edit && q.State() != db::DataSetState::Insert)
        return std::nullopt;
    if (std::optional<Recusa> r = Confere())
        return r;
    const bool novo = q.State() == db::DataSetState::Insert;
    const QString antes = novo ? QString() : descreve(true);
    const QString depois = descreve(false);
    GravaNaTransacao(entidade_, q, [&] {
        if (antes != depois)
            audita(novo ? QStringLiteral("Inclusão de Conta Bancária") : QStringLiteral("Alteração de Conta Bancária"), antes,
                   depois);
    });
    return std::nullopt;
}

void ContasBancariasEntidade::Exclui()
{
    db::Query& q = Q_ContaCorrenteEntidade;
    if (!q.Active() || q.IsEmpty())
        return;
    // A change typed and not saved goes with the row; a row not yet written is only dropped.
    if (q.State() == db::DataSetState::Insert) {
        q.Cancel();
        return;
    }
    if (q.State() == db::DataSetState::Edit)
        q.Cancel();
    const QString antes = descreve(false);
    ExcluiNaTransacao(entidade_, q, [&] { audita(QStringLiteral("Exclusão de Conta Bancária"), antes, QString()); });
}

} // namespace torka::registry
