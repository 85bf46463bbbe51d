#include "edoc/frame/auxiliares/Inutilizacao.h"

#include "core/U_Rotinas.h"
#include "core/U_TORKA.h"
#include "edoc/frame/U_ControleTipoDocumento.h"
#include "edoc/server/ClienteManager.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/edoc_kit/RetornosSefaz.h"
#include "platform/values/Exceptions.h"

namespace torka::edoc {

namespace {

// Everything up to and including the first occurrence of the separator, taken off.
QString DepoisDe(const QString& texto, QChar separador)
{
    const qsizetype p = texto.indexOf(separador);
    return p < 0 ? QString() : texto.mid(p + 1);
}

struct DadosVoiding {
    QString ano, cnpj, mensageiro;
    ParametrosManager parametros;
};

DadosVoiding LeDados(int empresa)
{
    DadosVoiding d;
    db::Query q;
    q.SQL().SetText(QStringLiteral("  SELECT to_char(SYSDATE,'YY') ano, TORKA.SO_NUMERO(e.cgc) cnpj FROM TORKA_FIS.EMPRESA e "
                                   "WHERE e.codigo_empresa = :EMPRESA"));
    q.ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(empresa);
    q.Open();
    d.ano = q.Eof() ? QString() : q.Fields(0).AsString();
    d.cnpj = q.Eof() ? QString() : q.Fields(1).AsString();
    d.parametros = LeParametrosManager(empresa);
    CarregaConfiguracaoEdoc(empresa, d.mensageiro);
    return d;
}

void Grava(const FaixaInutilizacao& f, TipoInutilizacao tipo, const QString& protocolo, const QString& xml)
{
    db::Query q;
    if (tipo == TipoInutilizacao::CTe) {
        q.SQL().SetText(QStringLiteral(
            "INSERT INTO TORKA_FIS.CTE_INUTILIZACAO (ID_CTE_INUTILIZACAO, SERIE, NUMERO_INICIAL, NUMERO_FINAL, DATA_CRIACAO, "
            "USUARIO_CRIACAO, MOTIVO, CODIGO_EMPRESA, NUMERO_PROTOCOLO, ID_ENTIDADE_EMIT) VALUES "
            "(TORKA_FIS.SQ_CTE_INUTILIZACAO.NEXTVAL, :SERIE, :INICIAL, :FINAL, SYSDATE, USER, :MOTIVO, :EMPRESA, :PROTOCOLO, "
            ":EMITENTE)"));
        if (f.emitente != 0)
            q.ParamByName(QStringLiteral("EMITENTE")).SetAsFloat(f.emitente);
        else
            q.ParamByName(QStringLiteral("EMITENTE")).Clear();
    } else {
        q.SQL().SetText(QStringLiteral(
            "INSERT INTO TORKA_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL, DATA_CRIACAO, "
            "USUARIO_CRIACAO, MOTIVO, CODIGO_EMPRESA, NUMERO_PROTOCOLO, INDICADOR_OPERACAO, XML) VALUES "
            "(TORKA_MAT.SQ_INUTILIZACAO_NFE.NEXTVAL, :SERIE, :INICIAL, :FINAL, SYSDATE, USER, :MOTIVO, :EMPRESA, :PROTOCOLO, "
            ":OPERACAO, :XML)"));
        q.ParamByName(QStringLiteral("OPERACAO")).SetAsInteger(f.operacao);
        q.ParamByName(QStringLiteral("XML")).SetAsString(xml);
    }
    q.ParamByName(QStringLiteral("SERIE")).SetAsString(f.serie);
    q.ParamByName(QStringLiteral("INICIAL")).SetAsFloat(f.inicial.toDouble());
    q.ParamByName(QStringLiteral("FINAL")).SetAsFloat(f.final.toDouble());
    q.ParamByName(QStringLiteral("MOTIVO")).SetAsString(f.motivo);
    if (f.empresa != 0)
        q.ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(f.empresa);
    else
        q.ParamByName(QStringLiteral("EMPRESA")).Clear();
    q.ParamByName(QStringLiteral("PROTOCOLO")).SetAsString(protocolo);
    q.ExecSQL();
}

} // namespace

std::optional<RecusaFaixa> ConfereFaixa(const FaixaInutilizacao& f, TipoInutilizacao tipo)
{
    if (f.inicial.trimmed().isEmpty())
        return RecusaFaixa{QStringLiteral("O Campo faixa inicial deve ser preenchido!")};
    if (f.final.trimmed().isEmpty())
        return RecusaFaixa{QStringLiteral("O Campo faixa final deve ser preenchido!")};
    if (f.serie.trimmed().isEmpty())
        return RecusaFaixa{QStringLiteral("O Campo Série deve ser preenchido!")};
    if (tipo == TipoInutilizacao::CTe && f.codigoEmitente.trimmed().isEmpty())
        return RecusaFaixa{QStringLiteral("O Emitente deve ser preenchido!")};
    bool ini = false, fim = false;
    const qlonglong a = f.inicial.trimmed().toLongLong(&ini), b = f.final.trimmed().toLongLong(&fim);
    if (!ini || !fim || a <= 0 || b <= 0)
        return RecusaFaixa{QStringLiteral("A faixa de numeração deve ser formada por números!")};
    if (b < a)
        return RecusaFaixa{QStringLiteral("O campo faixa inicial não pode ser maior que o campo faixa final!"), true};
    if (f.motivo.size() < 15)
        return RecusaFaixa{QStringLiteral("O Campo motivo deve ser preenchido e ter mais de 15 caracteres!")};
    return std::nullopt;
}

void inutilizacao::validaException(const QString& retorno)
{
    bool erro = retorno.contains(QLatin1String("EXCEPTION")) || retorno.contains(QLatin1String("REJEICAO"), Qt::CaseInsensitive) ||
                retorno.contains(QStringLiteral("Rejeição"), Qt::CaseInsensitive);
    if (!erro)
        erro = !retorno.toUpper().contains(QLatin1String("|102|"));
    if (erro)
        throw Exception(DepoisDe(DepoisDe(retorno, QLatin1Char(',')), QLatin1Char(',')));
}

RetornoInutilizacao inutilizacao::validaRetornoInutilizacao(const QString& retorno, TipoInutilizacao tipo)
{
    QString t = retorno.trimmed();
    t.replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' '));
    const qsizetype branco = t.indexOf(QLatin1Char(' '));
    RetornoInutilizacao r;
    r.protocolo = branco < 0 ? t : t.left(branco);
    const QString resto = branco < 0 ? QString() : t.mid(branco);
    r.texto = DepoisDe(resto, tipo == TipoInutilizacao::CTe ? QLatin1Char(' ') : QLatin1Char(','));
    return r;
}

namespace {

InutilizacaoGerenciadorKit& viaGerenciadorKit()
{
    static InutilizacaoGerenciadorKit via;
    return via;
}

} // namespace

void InstalaInutilizacaoGerenciadorKit(InutilizacaoGerenciadorKit viaGerenciador)
{
    viaGerenciadorKit() = std::move(viaGerenciador);
}

ResultadoInutilizacao Inutiliza(const FaixaInutilizacao& f, TipoInutilizacao tipo, const RoteiroInutilizacao& roteiro)
{
    ResultadoInutilizacao r;
    const DadosVoiding d = LeDados(f.empresa);
    QString cnpj = d.cnpj;
    if (tipo == TipoInutilizacao::CTe) {
        if (!d.parametros.encontrado)
            throw Exception(QStringLiteral("Parâmetros não cadastrados para empresa %1! Por Favor verifique!").arg(f.empresa));
        if (d.mensageiro != QLatin1String("M"))
            throw Exception(QStringLiteral(
                "A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para ambientes de produção o serviço de "
                "Inutilização de CT-e será desativado pela SEFAZ conforme Norma Técnica 2023.001"));
        db::Query e;
        e.SQL().SetText(QStringLiteral("SELECT TORKA.SO_NUMERO(CPF_CNPJ) FROM TORKA_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID"));
        e.ParamByName(QStringLiteral("ID")).SetAsFloat(f.emitente);
        e.Open();
        cnpj = e.Eof() ? QString() : e.Fields(0).AsString();
    }
    const bool servidor = tipo != TipoInutilizacao::NFe || d.mensageiro == QLatin1String("M");
    if (!servidor) {
        InutilizacaoKit kit = roteiro.kit;
        if (!kit && viaGerenciadorKit())
            kit = viaGerenciadorKit()(f.empresa);
        if (!kit)
            throw Exception(QStringLiteral("Gerenciador de documentos eletrônicos do kit não disponível."));
        const QString xml = kit(d.ano, cnpj, QStringLiteral("55"), f.serie, f.inicial, f.final, f.motivo);
        edoc_kit::TRetornoManager lido;
        edoc_kit::LeRetornoInutilizacao(xml, lido);
        r.mensagem = lido.codigoRetorno + QStringLiteral(" - ") + lido.descricaoRetorno;
        if (lido.codigoRetorno != QLatin1String("102"))
            return r;
        r.protocolo = lido.protocolo;
        Grava(f, tipo, r.protocolo, xml);
        r.gravada = true;
        return r;
    }
    ClienteManager c(roteiro.transporte);
    if (const auto falha = c.configurar(d.parametros, tipo == TipoInutilizacao::CTe ? Variant(cnpj) : Variant()))
        throw Exception(*falha);
    QString resposta;
    if (tipo == TipoInutilizacao::CTe) {
        const QList<QPair<QString, QString>> linhas = {
            {QStringLiteral("Ano"), d.ano},          {QStringLiteral("cnpj"), cnpj},   {QStringLiteral("Serie"), f.serie},
            {QStringLiteral("CTIni"), f.inicial},    {QStringLiteral("CTFin"), f.final}, {QStringLiteral("Justificativa"), f.motivo}};
        QString arquivo;
        for (const auto& [nome, valor] : linhas)
            arquivo += nome + QLatin1Char('=') + valor + QStringLiteral("\r\n");
        QList<QPair<QString, QString>> campos = linhas;
        campos.append({QStringLiteral("arquivo"), arquivo});
        resposta = c.Post(QStringLiteral("/ManagerAPIWeb/cte/inutiliza"), campos);
    } else {
        resposta = c.Post(tipo == TipoInutilizacao::NFSe ? QStringLiteral("/ManagerAPIWeb/nfse/inutiliza")
                                                         : QStringLiteral("/ManagerAPIWeb/nfe/inutiliza"),
                          {{QStringLiteral("Grupo"), d.parametros.grupo.AsString()},
                           {QStringLiteral("CNPJ"), cnpj},
                           {QStringLiteral("Ano"), d.ano},
                           {QStringLiteral("Serie"), f.serie},
                           {QStringLiteral("NFIni"), f.inicial},
                           {QStringLiteral("NFFin"), f.final},
                           {QStringLiteral("Justificativa"), f.motivo}});
    }
    inutilizacao::validaException(resposta);
    const RetornoInutilizacao lido = inutilizacao::validaRetornoInutilizacao(resposta, tipo);
    r.protocolo = lido.protocolo;
    r.mensagem = lido.texto;
    Grava(f, tipo, r.protocolo, QString());
    r.gravada = true;
    return r;
}

EmitenteCTe EmitentePadraoCTe(int empresa)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT EN.ID_ENTIDADE, EN.CODIGO_ENTIDADE, EN.NOME FROM TORKA_VEN.ENTIDADE EN, TORKA_VEN.TRANSPORTADORA T, "
        "TORKA_FIS.EMPRESA E WHERE T.ID_ENTIDADE = EN.ID_ENTIDADE AND T.GERAR_CONHECIMENTO_TRANSPORTE = 1 AND "
        "TORKA.SO_NUMERO(EN.CPF_CNPJ) = TORKA.SO_NUMERO(E.CGC) AND E.CODIGO_EMPRESA = :EMPRESA"));
    q.ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(empresa);
    q.Open();
    EmitenteCTe e;
    if (!q.Eof())
        e = {q.Fields(0).AsFloat(), q.Fields(1).AsString(), q.Fields(2).AsString()};
    return e;
}

EmitenteCTe EmitentePorCodigo(const QString& codigo)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT EN.ID_ENTIDADE, EN.CODIGO_ENTIDADE, EN.NOME FROM TORKA_VEN.ENTIDADE EN, TORKA_VEN.TRANSPORTADORA T "
        "WHERE T.ID_ENTIDADE = EN.ID_ENTIDADE AND T.GERAR_CONHECIMENTO_TRANSPORTE = 1 AND EN.CODIGO_ENTIDADE = :CODIGO"));
    q.ParamByName(QStringLiteral("CODIGO")).SetAsString(codigo.trimmed());
    q.Open();
    EmitenteCTe e;
    if (!q.Eof())
        e = {q.Fields(0).AsFloat(), q.Fields(1).AsString(), q.Fields(2).AsString()};
    return e;
}

} // namespace torka::edoc
