#include "finance/boletos/engine/gbTituloJson.h"

#include "finance/boletos/engine/gbCobranca.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <functional>

namespace torka::boletos {

namespace {

using Escrita = std::function<void(TgbTitulo&, const QJsonValue&, const QString&)>;

struct Campo {
    QString caminho;
    Escrita escreve;
};

[[noreturn]] void invalido(const QString& chave, const QString& esperado)
{
    throw Exception(QStringLiteral("Valor inválido no campo %1 do título: espera-se %2.").arg(chave, esperado));
}

QString texto(const QJsonValue& v, const QString& chave)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (d == static_cast<double>(static_cast<long long>(d)))
            return QString::number(static_cast<long long>(d));
        return QString::number(d, 'g', 17);
    }
    if (v.isNull())
        return QString();
    invalido(chave, QStringLiteral("um texto"));
}

int inteiro(const QJsonValue& v, const QString& chave)
{
    if (v.isDouble() && v.toDouble() == static_cast<double>(v.toInt()))
        return v.toInt();
    if (v.isString()) {
        bool ok = false;
        const int i = v.toString().trimmed().toInt(&ok);
        if (ok)
            return i;
    }
    invalido(chave, QStringLiteral("um número inteiro"));
}

Currency moeda(const QJsonValue& v, const QString& chave)
{
    try {
        if (v.isDouble())
            return Currency::fromString(QString::number(v.toDouble(), 'f', 4).replace(u'.', u','));
        if (v.isString())
            return Currency::fromString(v.toString().trimmed());
    } catch (const Exception&) {
    }
    invalido(chave, QStringLiteral("um valor como 1234,56"));
}

DateTime data(const QJsonValue& v, const QString& chave)
{
    if (v.isString()) {
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return DateTime();
        const QStringList partes = s.split(u'/');
        if (partes.size() == 3 && partes[0].size() == 2 && partes[1].size() == 2 && partes[2].size() == 4) {
            bool a = false, b = false, c = false;
            const int dia = partes[0].toInt(&a), mes = partes[1].toInt(&b), ano = partes[2].toInt(&c);
            if (a && b && c && QDate(ano, mes, dia).isValid())
                return DateTime::fromDate(ano, mes, dia);
        }
    }
    if (v.isNull())
        return DateTime();
    invalido(chave, QStringLiteral("uma data dd/mm/aaaa"));
}

QStringList lista(const QJsonValue& v, const QString& chave)
{
    if (v.isString())
        return v.toString().isEmpty() ? QStringList() : v.toString().split(u'\n');
    if (!v.isArray())
        invalido(chave, QStringLiteral("uma lista de textos"));
    QStringList r;
    for (const QJsonValue& linha : v.toArray())
        r << texto(linha, chave);
    return r;
}

bool logico(const QJsonValue& v, const QString& chave)
{
    if (v.isBool())
        return v.toBool();
    invalido(chave, QStringLiteral("true ou false"));
}

template <class E, size_t N>
E nomeado(const QJsonValue& v, const QString& chave, const char* const (&nomes)[N])
{
    const QString s = texto(v, chave);
    for (size_t i = 0; i < N; ++i)
        if (s == QLatin1String(nomes[i]))
            return static_cast<E>(i);
    QStringList validos;
    for (const char* n : nomes)
        validos << QString::fromLatin1(n);
    invalido(chave, validos.join(QStringLiteral(", ")));
}

constexpr const char* TiposInscricao[] = {"tiPessoaFisica", "tiPessoaJuridica", "tiOutro"};
constexpr const char* Aceites[] = {"adSim", "adNao"};
constexpr const char* Comprovantes[] = {"aSim", "aNao"};
constexpr const char* Fichas[] = {"tSim", "tNao"};
constexpr const char* Emissoes[] = {"ebBancoEmite", "ebClienteEmite", "ebBancoReemite", "ebBancoNaoReemite"};
constexpr const char* Especies[] = {
    "edAluguel", "edApoliceSeguro", "edCheque", "edContrato", "edContribuicaoConfederativa",
    "edCosseguros", "edDividaAtivaEstado", "edDividaAtivaMunicipio", "edDividaAtivaUniao",
    "edDuplicataMercantil", "edDuplicataMercantialIndicacao", "edDuplicataRural",
    "edDuplicataServico", "edDuplicataServicoIndicacao", "edFatura", "edLetraCambio",
    "edMensalidadeEscolar", "edNotaCreditoComercial", "edNotaCreditoExportacao",
    "edNotaCreditoIndustrial", "edNotaCreditoRural", "edNotaDebito", "edNotaPromissoria",
    "edNotaPromissoriaRural", "edNotaSeguro", "edOutros", "edParcelaConsorcio", "edRecibo",
    "edTriplicataMercantil", "edTriplicataServico", "edWarrant"};

// The properties, each a path and how its value is written.
std::vector<Campo> montaCampos()
{
    std::vector<Campo> c;
    using P = std::function<TgbPessoa&(TgbTitulo&)>;
    auto add = [&](QString caminho, Escrita e) { c.push_back({std::move(caminho), std::move(e)}); };
    auto textoEm = [&](const QString& caminho, std::function<QString&(TgbTitulo&)> membro) {
        add(caminho, [membro](TgbTitulo& t, const QJsonValue& v, const QString& k) { membro(t) = texto(v, k); });
    };
    auto dataEm = [&](const QString& caminho, std::function<DateTime&(TgbTitulo&)> membro) {
        add(caminho, [membro](TgbTitulo& t, const QJsonValue& v, const QString& k) { membro(t) = data(v, k); });
    };
    auto moedaEm = [&](const QString& caminho, std::function<Currency&(TgbTitulo&)> membro) {
        add(caminho, [membro](TgbTitulo& t, const QJsonValue& v, const QString& k) { membro(t) = moeda(v, k); });
    };
    auto inteiroEm = [&](const QString& caminho, std::function<int&(TgbTitulo&)> membro) {
        add(caminho, [membro](TgbTitulo& t, const QJsonValue& v, const QString& k) { membro(t) = inteiro(v, k); });
    };
#define TEXTO(m) textoEm(QStringLiteral(#m), [](TgbTitulo& t) -> QString& { return t.m; })
#define DATA(m) dataEm(QStringLiteral(#m), [](TgbTitulo& t) -> DateTime& { return t.m; })
#define MOEDA(m) moedaEm(QStringLiteral(#m), [](TgbTitulo& t) -> Currency& { return t.m; })
#define INTEIRO(m) inteiroEm(QStringLiteral(#m), [](TgbTitulo& t) -> int& { return t.m; })
    TEXTO(OcorrenciaOriginal); TEXTO(MotivoRejeicaoComando); TEXTO(LocalPagamento);
    TEXTO(SeuNumero); TEXTO(NossoNumero); TEXTO(NumeroDocumento); TEXTO(Carteira);
    TEXTO(Parcela); TEXTO(DataJuliana); TEXTO(ChaveASBACE);
    DATA(DataProcessamento); DATA(DataDocumento); DATA(DataVencimento); DATA(DataOcorrencia);
    DATA(DataCredito); DATA(DataAbatimento); DATA(DataDesconto); DATA(DataMoraJuros);
    DATA(DataProtesto); DATA(DataBaixa);
    MOEDA(ValorDocumento); MOEDA(ValorDespesaCobranca); MOEDA(ValorAbatimento); MOEDA(ValorDesconto);
    MOEDA(ValorMoraJuros); MOEDA(ValorIOF); MOEDA(ValorOutrasDespesas); MOEDA(ValorOutrosCreditos);
    MOEDA(DescontoAbatimento); MOEDA(ValorCobrado);
    INTEIRO(TipoIdentificadorBoleto); INTEIRO(CobrancaRegistrada); INTEIRO(GeraObsevacaoPadraoVariaveis);
#undef TEXTO
#undef DATA
#undef MOEDA
#undef INTEIRO
    add(QStringLiteral("Instrucoes"), [](TgbTitulo& t, const QJsonValue& v, const QString& k) { t.Instrucoes = lista(v, k); });
    add(QStringLiteral("AceiteDocumento"), [](TgbTitulo& t, const QJsonValue& v, const QString& k) {
        t.AceiteDocumento = nomeado<TAceiteDocumento>(v, k, Aceites);
    });
    add(QStringLiteral("ImprimeComprovanteEntrega"), [](TgbTitulo& t, const QJsonValue& v, const QString& k) {
        t.ImprimeComprovanteEntrega = nomeado<TImprimeComprovanteEntrega>(v, k, Comprovantes);
    });
    add(QStringLiteral("ImprimeFichaRegistro"), [](TgbTitulo& t, const QJsonValue& v, const QString& k) {
        t.ImprimeFichaRegistro = nomeado<TImprimeFichaRegistro>(v, k, Fichas);
    });
    add(QStringLiteral("EspecieDocumento"), [](TgbTitulo& t, const QJsonValue& v, const QString& k) {
        t.EspecieDocumento = nomeado<TEspecieDocumento>(v, k, Especies);
    });
    add(QStringLiteral("EmissaoBoleto"), [](TgbTitulo& t, const QJsonValue& v, const QString& k) {
        t.EmissaoBoleto = nomeado<TEmissaoBoleto>(v, k, Emissoes);
    });

    // The people: the assignor, the payer and the guarantor, with their address and account.
    const std::pair<QString, P> pessoas[] = {
        {QStringLiteral("Cedente"), [](TgbTitulo& t) -> TgbPessoa& { return t.Cedente; }},
        {QStringLiteral("Sacado"), [](TgbTitulo& t) -> TgbPessoa& { return t.Sacado; }},
        {QStringLiteral("SacadoAvalista"), [](TgbTitulo& t) -> TgbPessoa& { return t.SacadoAvalista; }},
    };
    for (const auto& [prefixo, pessoa] : pessoas) {
        auto textoDe = [&, pessoa](const QString& nome, std::function<QString&(TgbPessoa&)> membro) {
            textoEm(prefixo + u'.' + nome, [pessoa, membro](TgbTitulo& t) -> QString& { return membro(pessoa(t)); });
        };
        textoDe(QStringLiteral("NumeroCPFCGC"), [](TgbPessoa& p) -> QString& { return p.NumeroCPFCGC; });
        textoDe(QStringLiteral("Nome"), [](TgbPessoa& p) -> QString& { return p.Nome; });
        textoDe(QStringLiteral("EnderecoCedente"), [](TgbPessoa& p) -> QString& { return p.EnderecoCedente; });
        textoDe(QStringLiteral("RazaoSocial"), [](TgbPessoa& p) -> QString& { return p.RazaoSocial; });
        add(prefixo + QStringLiteral(".TipoInscricao"), [pessoa](TgbTitulo& t, const QJsonValue& v, const QString& k) {
            pessoa(t).TipoInscricao = nomeado<TTipoInscricao>(v, k, TiposInscricao);
        });
#define ENDERECO(m) textoDe(QStringLiteral("Endereco." #m), [](TgbPessoa& p) -> QString& { return p.Endereco.m; })
        ENDERECO(Rua); ENDERECO(Numero); ENDERECO(Complemento); ENDERECO(Bairro);
        ENDERECO(Cidade); ENDERECO(EMail); ENDERECO(Estado); ENDERECO(CEP);
#undef ENDERECO
#define CONTA(m) textoDe(QStringLiteral("ContaBancaria." #m), [](TgbPessoa& p) -> QString& { return p.ContaBancaria.m; })
        CONTA(CodigoAgencia); CONTA(DigitoAgencia); CONTA(PostoAgencia); CONTA(NumeroConta);
        CONTA(DigitoConta); CONTA(BancoCorrespondente); CONTA(CodigoAgenciaCorrespondente);
        CONTA(DigitoAgenciaCorrespondente); CONTA(NumeroContaCorrespondente);
        CONTA(DigitoContaCorrespondente); CONTA(CIP); CONTA(NomeCliente); CONTA(TipoConta);
        CONTA(UsoBanco); CONTA(TipoContrato); CONTA(NumeroContrato); CONTA(DigitoContrato);
        CONTA(BoletoResponsabilidade);
#undef CONTA
        add(prefixo + QStringLiteral(".ContaBancaria.Banco.Codigo"), [pessoa](TgbTitulo& t, const QJsonValue& v, const QString& k) {
            pessoa(t).ContaBancaria.Banco.setCodigo(texto(v, k));
        });
        add(prefixo + QStringLiteral(".ContaBancaria.ImprimirDigitoBoleto"), [pessoa](TgbTitulo& t, const QJsonValue& v, const QString& k) {
            pessoa(t).ContaBancaria.ImprimirDigitoBoleto = inteiro(v, k);
        });
        add(prefixo + QStringLiteral(".ContaBancaria.NossoNumeroRegraPadrao"), [pessoa](TgbTitulo& t, const QJsonValue& v, const QString& k) {
            pessoa(t).ContaBancaria.NossoNumeroRegraPadrao = inteiro(v, k);
        });
    }
#define CEDENTE(m) textoEm(QStringLiteral("Cedente." #m), [](TgbTitulo& t) -> QString& { return t.Cedente.m; })
    CEDENTE(CodigoConvenio); CEDENTE(IdentificacaoEmpresa); CEDENTE(CodigoEmpresaBanco);
    CEDENTE(CodigoCedente); CEDENTE(DigitoCodigoCedente); CEDENTE(LinhaDigitavelRecibPagador);
#undef CEDENTE
    add(QStringLiteral("Cedente.Cedente7posicoes"), [](TgbTitulo& t, const QJsonValue& v, const QString& k) {
        t.Cedente.Cedente7posicoes = logico(v, k);
    });
    return c;
}

const std::vector<Campo>& campos()
{
    static const std::vector<Campo> lista = montaCampos();
    return lista;
}

QJsonDocument documento(const QByteArray& texto)
{
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(texto, &erro);
    if (erro.error != QJsonParseError::NoError)
        throw Exception(QStringLiteral("O título não é um JSON válido (posição %1): %2.").arg(erro.offset).arg(erro.errorString()));
    return doc;
}

} // namespace

void LerTituloJson(const QJsonObject& Objeto, TgbTitulo& Titulo)
{
    for (auto it = Objeto.begin(); it != Objeto.end(); ++it) {
        const Campo* campo = nullptr;
        for (const Campo& c : campos())
            if (c.caminho == it.key()) {
                campo = &c;
                break;
            }
        if (!campo)
            throw Exception(QStringLiteral("Campo desconhecido no título: %1.").arg(it.key()));
        campo->escreve(Titulo, it.value(), it.key());
    }
}

std::unique_ptr<TgbTitulo> TituloDeJson(const QByteArray& Texto)
{
    const QJsonDocument doc = documento(Texto);
    if (!doc.isObject())
        throw Exception(QStringLiteral("O título deve ser um objeto JSON."));
    auto titulo = std::make_unique<TgbTitulo>();
    LerTituloJson(doc.object(), *titulo);
    return titulo;
}

std::vector<std::unique_ptr<TgbTitulo>> TitulosDeJson(const QByteArray& Texto)
{
    const QJsonDocument doc = documento(Texto);
    std::vector<std::unique_ptr<TgbTitulo>> titulos;
    if (doc.isObject()) {
        titulos.push_back(std::make_unique<TgbTitulo>());
        LerTituloJson(doc.object(), *titulos.back());
        return titulos;
    }
    if (!doc.isArray())
        throw Exception(QStringLiteral("Os títulos devem ser um objeto JSON ou uma lista de objetos."));
    for (const QJsonValue& item : doc.array()) {
        if (!item.isObject())
            throw Exception(QStringLiteral("Cada título da lista deve ser um objeto JSON."));
        titulos.push_back(std::make_unique<TgbTitulo>());
        LerTituloJson(item.toObject(), *titulos.back());
    }
    return titulos;
}

QStringList CamposTituloJson()
{
    QStringList r;
    for (const Campo& c : campos())
        r << c.caminho;
    return r;
}

} // namespace torka::boletos
