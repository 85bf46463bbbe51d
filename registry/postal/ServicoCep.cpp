#include "registry/postal/ServicoCep.h"

#include "core/ConfiguracaoInstalacao.h"
#include "core/U_Rotinas.h"
#include "core/U_TORKA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "platform/net/soap/SoapMessage.h"
#include "platform/values/Exceptions.h"
#include "registry/postal/WS_CEP.h"

#include <QCryptographicHash>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSettings>

namespace torka::registry::postal {

Q_LOGGING_CATEGORY(lcCep, "torka.registry.cep")

namespace {

QString setting(const char* chave, const QString& padrao = {})
{
    QSettings settings(ArquivoConfiguracaoInstalacao(), QSettings::IniFormat);
    return settings.value(QStringLiteral("ServicosSoap/") + QLatin1String(chave), padrao).toString();
}

db::Database& baseDados()
{
    db::Database* d = db::Database::Find(QStringLiteral("Data_Base"));
    if (!d)
        throw Exception(QStringLiteral("Data_Base não está conectado."));
    return *d;
}

QString primeiraColuna(const QString& sql)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

TDadosCEP dadosDoItem(const net::soap::SoapObject& item)
{
    TDadosCEP d;
    d.CodigoMunicipio = item.String("cod_munic");
    d.CEP = item.String("cep");
    d.Endereco = item.String("endereco");
    d.UF = item.String("uf");
    d.Municipio = item.String("nome_munic");
    d.Bairro = item.String("bairro");
    return d;
}

} // namespace

QString GeraHashAutenticacao(const QString& Texto)
{
    const QString texto = setting("PrefixoTokenCep", QStringLiteral("PL")) + Texto + setting("SufixoTokenCep", QStringLiteral("HCEPWS1"));
    return QString::fromLatin1(QCryptographicHash::hash(texto.toLatin1(), QCryptographicHash::Md5).toHex()).toUpper();
}

QString RetornaIdentificacaoBase()
{
    return primeiraColuna(QStringLiteral(
        "SELECT SUBSTR(UPPER(SYS_CONTEXT('USERENV', 'DB_NAME')), 1, 100) || SUBSTR(TORKA.SO_NUMERO(E.CGC), 1, 100) FROM "
        "TORKA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = TORKA.PKG_TORKA.GET_EMPRESA"));
}

QString RetornaInfoSessao()
{
    return primeiraColuna(QStringLiteral(
        "SELECT 'SR:' || SYS_CONTEXT('USERENV', 'SERVER_HOST') || ' CL:' || SYS_CONTEXT('USERENV', 'HOST') || ' DB:' || "
        "SYS_CONTEXT('USERENV', 'DB_NAME') || ' U:' || SYS_CONTEXT('USERENV', 'OS_USER') || ' UC:' || "
        "SYS_CONTEXT('USERENV', 'SESSION_USER') FROM DUAL"));
}

QString TokenCep() { return GeraHashAutenticacao(RetornaIdentificacaoBase() + setting("ClienteTokenCep", QStringLiteral("T"))); }

QString InfoChamadaCep() { return setting("EnviaInfoSessaoCep").trimmed() == u"1" ? RetornaInfoSessao() : QString(); }

QString FormataCepServico(const QString& cep) { return cep.left(5) + u'-' + cep.mid(5); }

QString ConfereDadosCep(const TDadosCEP& d)
{
    static const QRegularExpression cep(QStringLiteral("^\\d{5}-\\d{3}$"));
    static const QRegularExpression uf(QStringLiteral("^[A-Z]{2}$"));
    static const QRegularExpression ibge(QStringLiteral("^\\d{7}$"));
    if (!cep.match(d.CEP).hasMatch())
        return QStringLiteral("CEP de %1 dígitos").arg(d.CEP.size());
    if (!uf.match(d.UF).hasMatch())
        return QStringLiteral("UF \"%1\"").arg(d.UF);
    if (!ibge.match(d.CodigoMunicipio).hasMatch())
        return QStringLiteral("código IBGE \"%1\"").arg(d.CodigoMunicipio);
    if (d.Municipio.trimmed().isEmpty())
        return QStringLiteral("município em branco");
    return {};
}

QString ChaveCidade(const QString& nome) { return RemoveAcentos(nome).toUpper().simplified(); }

ServicoCep::ServicoCep(std::shared_ptr<integrations::soap::ComponenteSoap> componente) : componente_(std::move(componente)) {}

ServicoCep::~ServicoCep() = default;

void ServicoCep::Inicializa() { Dados = TDadosCEP{}; }

int ServicoCep::Consulta(const QString& pCEP)
{
    if (pCEP.size() != 9 || pCEP.at(5) != u'-')
        return CepNaoEncontrado;
    Inicializa();
    TDadosCEP d;
    try {
        const auto servico = GetIPLHCep(false, {}, componente_);
        if (!servico)
            return CepFalhaComunicacao;
        auto parametros = servico->Parameters("ConsultaCep");
        parametros->Set("pHashAut", TokenCep());
        parametros->Set("cep", QString(pCEP).remove(u'-'));
        parametros->Set("pInfo", InfoChamadaCep());
        const auto resposta = servico->Call(*parametros);
        const auto& itens = resposta->Objects("return");
        if (itens.empty())
            return CepNaoEncontrado;
        // The first element wins when several come back.
        if (!itens.front())
            return CepRespostaInvalida;
        d = dadosDoItem(*itens.front());
    } catch (const std::exception& e) {
        // The callers react to the code alone; the cause goes to the log.
        qCWarning(lcCep) << "consulta do CEP" << pCEP << "falhou:" << e.what();
        return CepFalhaComunicacao;
    }
    d.CEP = FormataCepServico(d.CEP);
    if (const QString motivo = ConfereDadosCep(d); !motivo.isEmpty()) {
        qCWarning(lcCep) << "resposta do serviço de CEP recusada para" << pCEP << ":" << motivo;
        return CepRespostaInvalida;
    }
    Dados = d;
    try {
        SincronizaTabelas();
    } catch (const std::exception& e) {
        qCWarning(lcCep) << "CEP" << pCEP << "não gravado nas tabelas locais:" << e.what();
        Inicializa();
        return CepTabelasNaoGravadas;
    }
    return CepEncontrado;
}

std::vector<TDadosCEP> ServicoCep::PesquisaEndereco(const QString& endereco, const QString& bairro, const QString& municipio,
                                                    const QString& uf, int limite) const
{
    const auto servico = GetIPLHCep(false, {}, componente_);
    if (!servico)
        throw Exception(QStringLiteral("O serviço de CEP não está registrado."));
    auto parametros = servico->Parameters("ConsultaEndereco");
    parametros->Set("pHashAut", TokenCep());
    parametros->Set("endereco", endereco);
    parametros->Set("bairro", bairro);
    parametros->Set("nome_munic", municipio);
    parametros->Set("uf", uf);
    parametros->Set("limit", static_cast<qint32>(limite));
    parametros->Set("pInfo", InfoChamadaCep());
    const auto resposta = servico->Call(*parametros);
    std::vector<TDadosCEP> linhas;
    for (const auto& item : resposta->Objects("return")) {
        if (!item)
            continue;
        TDadosCEP d = dadosDoItem(*item);
        d.CEP = FormataCepServico(d.CEP);
        linhas.push_back(std::move(d));
    }
    return linhas;
}

void ServicoCep::SincronizaTabelas()
{
    db::EmUmaTransacao(baseDados(), [this] {
        db::Query cidades(QStringLiteral("Data_Base"));
        cidades.SQL().SetText(QStringLiteral(
            "SELECT ID_CIDADE, DESCRICAO FROM TORKA_FIN.CIDADE WHERE UPPER(UF) = :UF ORDER BY ID_CIDADE"));
        cidades.ParamByName(QStringLiteral("UF")).SetAsString(Dados.UF.toUpper());
        cidades.Open();
        const QString chave = ChaveCidade(Dados.Municipio);
        double id = 0;
        for (; !cidades.Eof() && id == 0; cidades.Next())
            if (ChaveCidade(cidades.Fields(1).AsString()) == chave)
                id = cidades.Fields(0).AsFloat();
        if (id == 0) {
            id = ProximoSequencial(QStringLiteral("TORKA_FIN.SQ_CIDADE"));
            db::Query insere(QStringLiteral("Data_Base"));
            insere.SQL().SetText(QStringLiteral(
                "INSERT INTO TORKA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (:ID_CIDADE, "
                ":ID_CIDADE, :DESCRICAO, :UF, :CODIGO_MUNICIPIO_IBGE)"));
            insere.ParamByName(QStringLiteral("ID_CIDADE")).SetAsFloat(id);
            insere.ParamByName(QStringLiteral("DESCRICAO")).SetAsString(Dados.Municipio);
            insere.ParamByName(QStringLiteral("UF")).SetAsString(Dados.UF);
            insere.ParamByName(QStringLiteral("CODIGO_MUNICIPIO_IBGE")).SetAsFloat(Dados.CodigoMunicipio.toDouble());
            insere.ExecSQL();
        }
        db::Query cep(QStringLiteral("Data_Base"));
        cep.SQL().SetText(QStringLiteral(
            "INSERT INTO TORKA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE, BAIRRO) SELECT :CEP, :LOGRADOURO, :CODIGO_CIDADE, "
            ":BAIRRO FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TORKA_FIN.CEP WHERE CEP = :CEP)"));
        cep.ParamByName(QStringLiteral("CEP")).SetAsString(Dados.CEP);
        cep.ParamByName(QStringLiteral("LOGRADOURO")).SetAsString(Dados.Endereco);
        cep.ParamByName(QStringLiteral("CODIGO_CIDADE")).SetAsFloat(id);
        cep.ParamByName(QStringLiteral("BAIRRO")).SetAsString(Dados.Bairro);
        cep.ExecSQL();
        Dados.IDCidade = id;
    });
}

} // namespace torka::registry::postal
