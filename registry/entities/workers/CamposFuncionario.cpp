// The worker editor's field exits and pictures: what a field fills or refuses as the user
// leaves it, and the photo and signature written to the stored row.
#include "registry/entities/workers/CadastroFuncionario.h"

#include "registry/entities/workers/PesquisasFuncionario.h"

#include "core/U_TORKA.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"

#include <QFile>
#include <QFileInfo>

namespace torka::registry {

namespace {

bool Editando(const db::Dataset& q)
{
    return q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert;
}

constexpr int kTamanhoNomeFoto = 30;

} // namespace

void CadastroFuncionario::SaiEmpresa()
{
    db::Query& q = qryFuncionario;
    db::Field& empresa = q.FieldByName(QStringLiteral("CODIGO_EMPRESA"));
    if (!Editando(q) || empresa.IsNull())
        return;
    q.FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))
        .SetValue(PrimeiroValor(QStringLiteral("SELECT RAZAO_SOCIAL FROM TORKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"),
                                {{"EMPRESA", empresa.Value()}}));
    if (RetornaConfiguracao(QStringLiteral("UTILIZA_FOLHA_PAGAMENTO")).AsInteger() == 1)
        PreencheFpasDaEmpresa();
    const bool mudou = q.State() == db::DataSetState::Insert || empresa.Value() != empresa.OldValue();
    if (mudou && !terceiro() && RetornaConfiguracao(QStringLiteral("CODIGO_RE_FUNCIONARIO")).AsString() == u"R")
        q.FieldByName(QStringLiteral("CODIGO_RE")).SetValue(Variant(proximoRe(empresa.AsInteger())));
}

namespace {

Variant EmpresaDaFolha(const db::Query& q)
{
    const db::Field& empresa = q.FieldByName(QStringLiteral("CODIGO_EMPRESA"));
    return empresa.IsNull() ? RetornaEmpresa() : empresa.Value();
}

} // namespace

void CadastroFuncionario::PreencheFpasDaEmpresa()
{
    db::Query& q = qryFuncionario;
    db::Query fpas(QStringLiteral("Data_Base"));
    fpas.SQL().SetText(QStringLiteral("SELECT F.CODIGO_FPAS, F.DESCRICAO FROM TORKA_RH.FPAS F JOIN TORKA_RH.PARAMETRO_FOLHA P ON "
                                      "P.ID_FPAS = F.ID_FPAS WHERE P.CODIGO_EMPRESA = :EMPRESA"));
    fpas.ParamByName(QStringLiteral("EMPRESA")).SetValue(EmpresaDaFolha(q));
    fpas.Open();
    q.FieldByName(QStringLiteral("CODIGO_FPAS")).SetValue(fpas.IsEmpty() ? Variant() : fpas.Fields(0).Value());
    q.FieldByName(QStringLiteral("DESCRICAO_FPAS")).SetValue(fpas.IsEmpty() ? Variant() : fpas.Fields(1).Value());
}

bool CadastroFuncionario::PermitePersonalizarFpas() const
{
    return PrimeiroValor(QStringLiteral("SELECT PERMITE_PERSONALIZAR_FPAS FROM TORKA_RH.PARAMETRO_FOLHA WHERE CODIGO_EMPRESA = :EMPRESA"),
                         {{"EMPRESA", EmpresaDaFolha(qryFuncionario)}})
               .AsInteger() != 0;
}

std::optional<Recusa> CadastroFuncionario::SaiObjetoCusto()
{
    db::Query& q = qryFuncionario;
    const db::Field& objeto = q.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    if (!Editando(q) || objeto.IsNull())
        return std::nullopt;
    db::Query le(QStringLiteral("Data_Base"));
    le.SQL().SetText(QStringLiteral("SELECT DESCRICAO, ATIVO FROM TORKA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :OBJETO"));
    le.ParamByName(QStringLiteral("OBJETO")).SetValue(objeto.Value());
    le.Open();
    q.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO")).SetValue(le.IsEmpty() ? Variant() : le.Fields(0).Value());
    if (!le.IsEmpty() && le.Fields(1).AsInteger() == 0)
        return Recusa{QStringLiteral("Objeto de Custo não esta Ativo!!"), TipoMensagem::Aviso, QStringLiteral("CODIGO_OBJETO_CUSTO")};
    return std::nullopt;
}

std::optional<Recusa> CadastroFuncionario::SaiUsuario()
{
    const QString nome = qryFuncionario.FieldByName(QStringLiteral("USERNAME")).AsString().trimmed();
    if (nome.isEmpty() || UsuarioDoBancoComRoleAplicacao(nome))
        return std::nullopt;
    return Recusa{QStringLiteral("Este usuário não está criado no banco de dados, verifique!"), TipoMensagem::Aviso,
                  QStringLiteral("USERNAME")};
}

std::optional<Recusa> CadastroFuncionario::VerificaPis(const QString& texto)
{
    const QString pis = texto.trimmed();
    if (pis.isEmpty() || PrimeiroValor(QStringLiteral("SELECT TORKA.VALIDA_PIS(:PIS) FROM DUAL"), {{"PIS", Variant(pis)}}).AsInteger() != 0)
        return std::nullopt;
    return Recusa{QStringLiteral("Número do PIS/PASEP Inválido!"), TipoMensagem::Erro, QStringLiteral("NUMERO_PIS")};
}

std::optional<Recusa> CadastroFuncionario::verificaConta()
{
    db::Query& q = qryFuncionario;
    const db::Field& numero = q.FieldByName(QStringLiteral("NUMERO_CONTA"));
    if (numero.IsNull() || numero.AsString().trimmed().isEmpty()) {
        q.FieldByName(QStringLiteral("CONTA_CONTABIL")).Clear();
        return std::nullopt;
    }
    db::Query conta(QStringLiteral("Data_Base"));
    conta.SQL().SetText(QStringLiteral(
        "SELECT C.CODIGO_CONTA_CONTABIL, NVL(C.ATIVA, 1), TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) "
        "FROM TORKA_FIS.CONTA_CONTABIL C WHERE C.CONTA = :CONTA AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN "
        "(SELECT FI.CODIGO_EMPRESA FROM TORKA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :EMPRESA))"));
    conta.ParamByName(QStringLiteral("CONTA")).SetValue(numero.Value());
    conta.ParamByName(QStringLiteral("EMPRESA")).SetValue(q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value());
    conta.Open();
    // An unknown number is refused by name rather than stored as no account.
    if (conta.IsEmpty())
        return Recusa{QStringLiteral("A conta contábil %1 não está cadastrada na empresa nem na sua matriz!").arg(numero.AsString()),
                      TipoMensagem::Erro, QStringLiteral("NUMERO_CONTA")};
    if (conta.Fields(1).AsInteger() == 0)
        return Recusa{QStringLiteral("A conta contábil não está ativa !"), TipoMensagem::Erro, QStringLiteral("NUMERO_CONTA")};
    if (conta.Fields(2).AsInteger() > 0)
        return Recusa{QStringLiteral("A conta contábil não é do último nível !"), TipoMensagem::Erro, QStringLiteral("NUMERO_CONTA")};
    q.FieldByName(QStringLiteral("CONTA_CONTABIL")).SetValue(conta.Fields(0).Value());
    return std::nullopt;
}

std::optional<Recusa> CadastroFuncionario::GravaFoto(const QString& arquivo)
{
    if (QFileInfo(arquivo).fileName().size() > kTamanhoNomeFoto)
        return Recusa{QStringLiteral("O nome do arquivo não pode ter mais que trinta caracteres!"), TipoMensagem::Informacao, QString()};
    return gravaImagem("FOTO", arquivo);
}

std::optional<Recusa> CadastroFuncionario::GravaAssinatura(const QString& arquivo)
{
    if (QFileInfo(arquivo).suffix().compare(QLatin1String("bmp"), Qt::CaseInsensitive) != 0)
        return Recusa{QStringLiteral(" Arquivo Bitmap(bmp) inválido! "), TipoMensagem::Erro, QString()};
    return gravaImagem("ASSINATURA", arquivo);
}

std::optional<Recusa> CadastroFuncionario::gravaImagem(const char* coluna, const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return Recusa{QStringLiteral("Não foi possível ler o arquivo %1!").arg(arquivo), TipoMensagem::Erro, QString()};
    const QByteArray bytes = f.readAll();
    if (auto recusa = GravaSePendente())
        return recusa;
    const bool foto = QLatin1String(coluna) == QLatin1String("FOTO");
    NaTransacao([&] {
        db::Query grava(QStringLiteral("Data_Base"));
        grava.SQL().SetText(foto ? QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET FOTO = :IMAGEM, NOME_ARQUIVO_FOTO = :NOME WHERE "
                                                  "CODIGO_FUNCIONARIO = :CODIGO")
                                 : QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET ASSINATURA = :IMAGEM WHERE CODIGO_FUNCIONARIO = :CODIGO"));
        grava.ParamByName(QStringLiteral("IMAGEM")).SetAsBlob(bytes);
        if (foto)
            grava.ParamByName(QStringLiteral("NOME")).SetAsString(QFileInfo(arquivo).fileName());
        grava.ParamByName(QStringLiteral("CODIGO")).SetAsInteger(Codigo());
        grava.ExecSQL();
    });
    return std::nullopt;
}

std::pair<QByteArray, QString> CadastroFuncionario::Foto() const
{
    db::Query le(QStringLiteral("Data_Base"));
    le.SQL().SetText(QStringLiteral("SELECT FOTO, NOME_ARQUIVO_FOTO FROM TORKA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :CODIGO"));
    le.ParamByName(QStringLiteral("CODIGO")).SetAsInteger(Codigo());
    le.Open();
    if (le.IsEmpty() || le.Fields(0).IsNull())
        return {};
    return {le.Fields(0).AsBytes(), le.Fields(1).AsString()};
}

} // namespace torka::registry
