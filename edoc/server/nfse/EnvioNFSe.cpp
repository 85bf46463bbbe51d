#include "edoc/server/nfse/EnvioNFSe.h"

#include "edoc/server/TX2.h"

#include "edoc/server/CaminhosManager.h"
#include "edoc/server/RespostasManager.h"
#include "core/U_TORKA.h"
#include "platform/db/Dataset.h"
#include "platform/values/Exceptions.h"

#include <utility>

namespace torka::edoc {

namespace {

// The fields every NFS-e consult asks for, in its order.
const QStringList& camposNFSe()
{
    static const QStringList kCampos = QStringLiteral("nprotocolo,idintegracao,motivo,situacao,envemail,email,dtcancelamento,"
                                                      "dtautorizacao,nrps,serie,nprotcanc")
                                           .split(QLatin1Char(','));
    return kCampos;
}

// The text between abre and the next ")", found without regard to case; empty without it.
QString entre(const QString& linha, const QString& abre)
{
    const qsizetype i = linha.indexOf(abre, 0, Qt::CaseInsensitive);
    if (i < 0)
        return {};
    const qsizetype fim = linha.indexOf(QLatin1Char(')'), i + abre.size());
    return fim < 0 ? QString() : linha.mid(i + abre.size(), fim - i - abre.size()).trimmed();
}

} // namespace

TRetornoManager lerRetornoNFSe(const QString& linha, const QString& delimitador)
{
    try {
        const QStringList valores = CamposDaLinha(linha, delimitador);
        auto v = [&](const char* nome) {
            const qsizetype i = camposNFSe().indexOf(QString::fromLatin1(nome));
            return i >= 0 && i < valores.size() ? valores.at(i).trimmed() : QString();
        };
        TRetornoManager r;
        r.protocolo = v("nprotocolo");
        r.chaveAcesso = v("idintegracao");
        if (!r.chaveAcesso.isEmpty())
            r.id_documento = r.chaveAcesso.toInt();
        r.descricaoRetorno = v("motivo");
        r.eMailEnviado = v("envemail");
        r.destinatariosEmail = v("email");
        r.dataCancelamento = v("dtcancelamento");
        r.dataAutorizacao = v("dtautorizacao");
        r.numero_documento = v("nrps");
        r.serie_documento = v("serie");
        r.protocoloCancelamento = v("nprotcanc");
        const QString palavra = v("situacao").toUpper();
        r.situacao = palavra == u"REGISTRADA" || palavra == u"PENDENTE"
                         ? QStringLiteral("D")
                         : letraDaSituacao(palavra, r.descricaoRetorno.toUpper(), false, PaginaEdoc::NFSe);
        r.descricaoSituacao = r.situacao;
        if (r.descricaoRetorno.isEmpty())
            r.descricaoRetorno = r.descricaoSituacao;
        return r;
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \r") +
                        e.Message());
    }
}

EnvioNFSe::EnvioNFSe(ClienteManager& cliente, Log log, Aviso aviso)
    : cliente_(cliente), log_(std::move(log)), aviso_(std::move(aviso))
{
}

void EnvioNFSe::ponto(const char* nome)
{
    if (pontoDeTeste)
        pontoDeTeste(nome);
}

void EnvioNFSe::exibir(const TRetornoManager& r)
{
    EnvioNFe(cliente_, log_, aviso_).exibirRetorno(r, QStringLiteral("NFS-e"));
}

QString EnvioNFSe::numeroDaNota(double nota)
{
    return RetornaCampo(QStringLiteral("TORKA_NFE.NOTA_FISCAL"), QStringLiteral("NUMERO_DOCUMENTO"),
                        QStringLiteral("ID_NOTA_FISCAL"), QString(), Variant(nota))
        .AsString();
}

void EnvioNFSe::enviarNFSe(db::Dataset& selecao)
{
    if (!EnvioNFe(cliente_, log_, aviso_).verificarSelecaoNFe(selecao, QLatin1Char('E')))
        return;
    try {
        if (!selecao.IsEmpty() && atualizarStatus)
            atualizarStatus();
        log_(QString(), Qt::black);
        transmitirLoteNFSe(selecao);
        log_(QString(), Qt::black);
        if (boletosAposEnvio)
            boletosAposEnvio(selecao);
        if (reselecionarDocumentos)
            reselecionarDocumentos(selecao);
    } catch (const Exception& e) {
        log_(e.Message(), Qt::red);
    }
}

void EnvioNFSe::transmitirLoteNFSe(db::Dataset& selecao)
{
    log_(QStringLiteral("Montando lote de envio NFSe..."), Qt::black);
    QStringList lote{QStringLiteral("formato=tx2")};
    if (!leiauteMunicipal)
        lote << QStringLiteral("padrao=TecnoNFSe");
    lote << QStringLiteral("nomecidade=") + cidade;
    // Until the POST, a failure gives the claimed notes back to typing with the mode they had:
    // nothing waits in processing for a batch that never went out.
    QList<QPair<double, Variant>> reservadas;
    try {
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            const double nota = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat();
            const QString numero = selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString();
            // An RPS sent twice is two invoices: a note another batch took stays out of this one.
            if (!reservarNFe(nota)) {
                log_(QStringLiteral("NFSe ") + numero + QStringLiteral(" não está mais em digitação e fica fora do lote."),
                     Qt::red);
                continue;
            }
            const db::Field* forma = selecao.FindField(QStringLiteral("FORMA_EMISSAO"));
            reservadas.append({nota, forma ? forma->Value() : Variant(1)});
            if (atualizarNumeroDocumento)
                atualizarNumeroDocumento(selecao);
            if (gerarNFSe)
                gerarNFSe(nota, lote);
            log_(QStringLiteral("NFSe ") + numeroDaNota(nota) + QStringLiteral(" adicionada ao lote."), Qt::black);
        }
    } catch (const Exception& e) {
        for (const auto& [nota, forma] : reservadas)
            devolverNFeReservada(nota, forma);
        throw Exception(e.Message());
    }
    if (reservadas.isEmpty())
        return;
    ponto("nfse-reservada");
    log_(QStringLiteral("Enviando Lote...aguardando retorno..."), Qt::black);
    const QString resposta =
        cliente_.Post(MontaCaminho("envia", kTipoNFSe), {{QStringLiteral("arquivo"), TextoTX2(lote)}});
    const QString& d = cliente_.delimitador();
    for (QString linha : LinhasDaResposta(resposta)) {
        try {
            if (linha.contains(QLatin1String("EspdManNFSeJaExiste"), Qt::CaseInsensitive)) {
                linha = consultarNFSeExistente(linha);
            } else {
                const QString handle = linha.left(linha.indexOf(d)).trimmed();
                if (handle.isEmpty())
                    break;
                validaException(linha, d);
                // The key the user types belongs to the note of this line, as the server knows it.
                const TRetornoManager antes = lerRetornoNFSe(LinhasDaResposta(consultarNFSePorHandle(handle)).value(0), d);
                if (informarChaveNFSe)
                    informarChaveNFSe(antes.id_documento > 0 ? numeroDaNota(antes.id_documento) : antes.numero_documento);
                const QString resolvido = cliente_.Post(MontaCaminho("resolve", kTipoNFSe),
                                                        {{QStringLiteral("NomeCidade"), cidadeResolve.isEmpty() ? cidade : cidadeResolve},
                                                         {QStringLiteral("Handle"), handle}});
                validaException(resolvido, d);
                linha = consultarNFSePorHandle(handle);
            }
            validaException(linha, d);
            TRetornoManager r = lerRetornoNFSe(LinhasDaResposta(linha).value(0), d);
            atualizarSituacaoNFSe(r);
            if (r.id_documento > 0)
                r.numero_documento = numeroDaNota(r.id_documento);
            exibir(r);
        } catch (const Exception& e) {
            log_(e.Message(), Qt::red);
            if (reselecionarDocumentos)
                reselecionarDocumentos(selecao);
        }
    }
}

void EnvioNFSe::atualizarSituacaoNFSe(TRetornoManager& r)
{
    const double nota = r.id_documento;
    const QString& s = r.situacao;
    if (s == u"A")
        setarNFeAutorizada(nota, r.dataAutorizacao, r.protocolo);
    else if (s == u"G")
        denegarNFe(nota);
    else if (s == u"C")
        setarSituacaoNFeCancelada(nota,
                                  RetornaCampo(QStringLiteral("TORKA_NFE.NOTA_FISCAL"), QStringLiteral("CHAVE_ACESSO"),
                                               QStringLiteral("ID_NOTA_FISCAL"), QString(), Variant(nota))
                                      .AsString(),
                                  r.protocoloCancelamento, r.dataCancelamento);
    else if (s == u"P")
        setarNFeProcessamento(nota);
    else if (s == u"D") {
        descartarNFSe(nota);
        setarNFeDigitacao(nota);
    }
}

void EnvioNFSe::resolverNFSe(db::Dataset& selecao)
{
    if (!EnvioNFe(cliente_, log_, aviso_).verificarSelecaoNFe(selecao, QLatin1Char('R')))
        return;
    try {
        if (!selecao.IsEmpty() && atualizarStatus)
            atualizarStatus();
        log_(QString(), Qt::black);
        resolverNFSeDocumentos(selecao);
        log_(QString(), Qt::black);
        if (reselecionarDocumentos)
            reselecionarDocumentos(selecao);
    } catch (const Exception& e) {
        log_(e.Message(), Qt::red);
    }
}

void EnvioNFSe::resolverNFSeDocumentos(db::Dataset& selecao)
{
    log_(QStringLiteral("Resolvendo..."), Qt::black);
    const QString& d = cliente_.delimitador();
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        try {
            const double nota = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat();
            const QString numero = selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString();
            log_(QStringLiteral("NFSe ") + numero, Qt::black);
            log_(QStringLiteral("Consultando primeira tentativa..."), Qt::black);
            QString resposta = consultarNFSePorIntegracao(nota);
            validaException(resposta, d);
            if (!nfseEncontrada(resposta)) {
                log_(QStringLiteral("  NFSe não localizada..."), Qt::black);
                log_(QStringLiteral("Consultando segunda tentativa......"), Qt::black);
                resposta = consultarNFSePorRPS(numero, RetornaCampo(QStringLiteral("TORKA_NFE.NOTA_FISCAL"), QStringLiteral("SERIE"),
                                                                    QStringLiteral("ID_NOTA_FISCAL"), QString(), Variant(nota))
                                                           .AsString());
                validaException(resposta, d);
            }
            if (nfseEncontrada(resposta)) {
                log_(QStringLiteral("Resolvendo NFSe..."), Qt::black);
                TRetornoManager r = lerRetornoNFSe(LinhasDaResposta(resposta).value(0), d);
                if (r.id_documento <= 0)
                    r.id_documento = nota;
                atualizarSituacaoNFSe(r);
                r.numero_documento = numero;
                exibir(r);
            } else {
                setarNFeDigitacao(nota);
                log_(QStringLiteral("  NFSe não localizada, envie-a novamente..."), Qt::black);
            }
        } catch (const Exception& e) {
            log_(e.Message(), Qt::red);
            if (reselecionarDocumentos)
                reselecionarDocumentos(selecao);
        }
    }
}

void EnvioNFSe::descartarNFSe(double nota)
{
    try {
        const QString handle = consultarHandleNFSe(nota);
        const QString resposta = cliente_.Post(MontaCaminho("descarta", kTipoNFSe),
                                               {{QStringLiteral("NomeCidade"), cidadeDescarte.isEmpty() ? cidade : cidadeDescarte},
                                                {QStringLiteral("handle"), handle}});
        validaException(resposta, cliente_.delimitador());
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Problemas ao descartar NFse do Manager e-Doc!") + e.Message());
    }
}

QString EnvioNFSe::consultarNFSePorHandle(const QString& handle)
{
    return cliente_.Get(MontaCaminho("consultaNFSeHandle", kTipoNFSe, {{QStringLiteral("handle"), handle}}));
}

QString EnvioNFSe::consultarNFSePorIntegracao(double nota)
{
    return cliente_.Get(
        MontaCaminho("consultaNFSeIntegracao", kTipoNFSe, {{QStringLiteral("id"), QString::number(nota, 'f', 0)}}));
}

QString EnvioNFSe::consultarNFSePorRPS(const QString& numero, const QString& serie)
{
    return cliente_.Get(MontaCaminho("consultaNFSeRPS", kTipoNFSe,
                                     {{QStringLiteral("cnpj"), cnpj}, {QStringLiteral("numero"), numero},
                                      {QStringLiteral("serie"), serie}}));
}

QString EnvioNFSe::consultarNFSeExistente(const QString& linha)
{
    return consultarNFSePorRPS(entre(linha, QStringLiteral("rps(")), entre(linha, QStringLiteral("série(")));
}

QString EnvioNFSe::consultarHandleNFSe(double nota)
{
    const QString id = QString::number(nota, 'f', 0);
    const QString resposta =
        cliente_.Get(MontaCaminho("handleNFSe", kTipoNFSe, {{QStringLiteral("cnpj"), cnpj}, {QStringLiteral("id"), id}}));
    if (!nfseEncontrada(resposta))
        throw Exception(QStringLiteral("NFSe não encontrada no Manager e-Doc! CNPJ ") + cnpj + QStringLiteral("Código Integração: ") +
                        id);
    return resposta.trimmed();
}

bool EnvioNFSe::nfseEncontrada(const QString& resposta) { return !resposta.toUpper().contains(QLatin1String("NENHUM")); }

} // namespace torka::edoc
