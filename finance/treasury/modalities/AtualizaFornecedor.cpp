#include "finance/treasury/modalities/AtualizaFornecedor.h"

#include "core/pix/ChavePix.h"

#include "core/U_TORKA.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

namespace torka::modalidades {

namespace {

QString Descreve(db::Query& q)
{
    QStringList partes;
    for (int i = 0; i < q.FieldCount(); ++i)
        partes << q.Fields(i).FieldName().toLower() + u'=' + (q.Fields(i).IsNull() ? QString() : q.Fields(i).AsString());
    return partes.join(QStringLiteral(", "));
}

Variant TextoOuNulo(const QString& s) { return s.trimmed().isEmpty() ? Variant() : Variant(s.trimmed()); }
Variant NumeroOuNulo(const LinhaModalidade& l, const QString& nome)
{
    return l.Vazio(nome) ? Variant() : Variant(l.Numero(nome));
}
} // namespace

bool BancoPix(int banco) { return banco == 341 || banco == 237 || banco == 41 || banco == 637; }

bool PodeAtualizarFornecedor()
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT NVL(ATUALIZA_BANCO_FORNECEDOR, 0) FROM TORKA_RH.FUNCIONARIO WHERE USERNAME = USER"));
    q.Open();
    return !q.Eof() && q.Fields(0).AsInteger() == 1;
}

ResultadoAtualizacao AtualizaCadastroFornecedor(const LinhaModalidade& linha, double codigoFornecedor, const QString& form)
{
    ResultadoAtualizacao r;
    const bool pix = BancoPix(static_cast<int>(linha.Numero(QStringLiteral("CODIGO_BANCO_MODALIDADE"))))
                     && ModalidadePix(linha.Texto(QStringLiteral("MODALIDADE_PAGAMENTO")).trimmed());
    db::Database& banco = db::Database::ByName(QStringLiteral("Data_Base"));
    const bool propria = !banco.InTransaction();
    try {
        if (!PodeAtualizarFornecedor())
            throw Exception(QStringLiteral("Usuário sem permissão para atualizar os dados bancários do fornecedor."));
        const QString tipo = linha.Texto(QStringLiteral("TIPO_CHAVE")).trimmed();
        const QString chave = linha.Texto(QStringLiteral("CHAVE_PIX"));
        if (pix)
            if (const std::optional<QString> recusa = ConfereChave(tipo, chave))
                throw Exception(*recusa);
        const QString colunas = pix ? QStringLiteral("TIPO_CHAVE, CHAVE_PIX")
                                    : QStringLiteral("CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR, "
                                                     "DIGITO_CONTA_CORRENTE");
        if (propria)
            banco.StartTransaction();
        try {
            db::Query antes;
            antes.SQL().SetText(QStringLiteral("SELECT ") + colunas
                                + QStringLiteral(" FROM TORKA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :FORNECEDOR"));
            antes.ParamByName(QStringLiteral("FORNECEDOR")).SetAsFloat(codigoFornecedor);
            antes.Open();
            if (antes.Eof())
                throw Exception(QStringLiteral("Fornecedor %1 não encontrado.").arg(codigoFornecedor, 0, 'f', 0));
            const QString valoresAntes = Descreve(antes);
            antes.Close();

            db::Query u;
            if (pix) {
                u.SQL().SetText(QStringLiteral("UPDATE TORKA_MAT.FORNECEDOR SET TIPO_CHAVE = :TIPO_CHAVE, "
                                                      "CHAVE_PIX = :CHAVE_PIX WHERE CODIGO_FORNECEDOR = :FORNECEDOR"));
                u.ParamByName(QStringLiteral("TIPO_CHAVE")).SetValue(TextoOuNulo(tipo));
                u.ParamByName(QStringLiteral("CHAVE_PIX")).SetValue(TextoOuNulo(NormalizaChave(tipo, chave)));
            } else {
                u.SQL().SetText(QStringLiteral(
                                           "UPDATE TORKA_MAT.FORNECEDOR SET CODIGO_BANCO = :BANCO, CODIGO_AGENCIA = :AGENCIA, "
                                           "DIGITO_AGENCIA = :DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR = :CONTA, "
                                           "DIGITO_CONTA_CORRENTE = :DIGITO_CONTA WHERE CODIGO_FORNECEDOR = :FORNECEDOR"));
                u.ParamByName(QStringLiteral("BANCO")).SetValue(NumeroOuNulo(linha, QStringLiteral("CODIGO_BANCO_FORNECEDOR")));
                u.ParamByName(QStringLiteral("AGENCIA")).SetValue(TextoOuNulo(linha.Texto(QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"))));
                u.ParamByName(QStringLiteral("DIGITO_AGENCIA")).SetValue(TextoOuNulo(linha.Texto(QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"))));
                u.ParamByName(QStringLiteral("CONTA")).SetValue(TextoOuNulo(linha.Texto(QStringLiteral("CONTA_CORRENTE_FORNECEDOR"))));
                u.ParamByName(QStringLiteral("DIGITO_CONTA")).SetValue(TextoOuNulo(linha.Texto(QStringLiteral("DIGITO_CONTA_FORNECEDOR"))));
            }
            u.ParamByName(QStringLiteral("FORNECEDOR")).SetAsFloat(codigoFornecedor);
            u.ExecSQL();

            db::Query depois;
            depois.SQL().SetText(QStringLiteral("SELECT ") + colunas
                                 + QStringLiteral(" FROM TORKA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :FORNECEDOR"));
            depois.ParamByName(QStringLiteral("FORNECEDOR")).SetAsFloat(codigoFornecedor);
            depois.Open();
            const QString valoresDepois = Descreve(depois);
            depois.Close();

            db::Query log;
            log.SQL().SetText(QStringLiteral("INSERT INTO TORKA.LOG_TORKA (USUARIO, DATA, FORM, ACTION, OBSERVACAO) "
                                                    "VALUES (USER, SYSDATE, :FORM, :ACAO, :OBSERVACAO)"));
            log.ParamByName(QStringLiteral("FORM")).SetAsString(form);
            log.ParamByName(QStringLiteral("ACAO")).SetAsString(QStringLiteral("Atualizar Fornecedor"));
            log.ParamByName(QStringLiteral("OBSERVACAO"))
                .SetAsString(QStringLiteral("Fornecedor %1: antes (%2); depois (%3)")
                                 .arg(codigoFornecedor, 0, 'f', 0)
                                 .arg(valoresAntes, valoresDepois));
            log.ExecSQL();
            if (propria)
                banco.Commit();
        } catch (...) {
            if (propria && banco.InTransaction())
                banco.Rollback();
            throw;
        }
    } catch (const db::DatabaseError& e) {
        r.mensagem = QStringLiteral("Erro ao atualizar os dados do fornecedor. (") + e.Message() + u')';
        r.tipo = ui::MsgDlgType::Error;
        return r;
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        r.mensagem = QStringLiteral("Não foi possível atualizar os dados no cad. do fornecedor! (") + e.Message() + u')';
        r.tipo = ui::MsgDlgType::Warning;
        return r;
    }
    r.atualizado = true;
    if (!pix)
        r.mensagem = QStringLiteral("Dados atualizados!");
    return r;
}

} // namespace torka::modalidades
