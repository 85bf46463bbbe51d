// The boleto engine's title model: one boleto as an object graph (title, assignor,
// payer, guarantor, their addresses and bank accounts) and a collection of titles
// for one remittance or return file.
//
// Nothing here knows a particular bank. What differs between banks lives in the
// rule classes "TgbBanco" + three-digit code (finance/boletos/banks), which the
// engine finds by name in the class registry (gbRegistroClasses.h) and calls by
// operation name.
//
// Amounts are torka::Currency (fixed point, four decimals); dates are
// torka::DateTime, where 0 means "not set" throughout the engine.
#pragma once

#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

class QImage;

namespace torka::boletos {

enum class TTipoInscricao { tiPessoaFisica, tiPessoaJuridica, tiOutro };
enum class TAceiteDocumento { adSim, adNao };
enum class TImprimeComprovanteEntrega { aSim, aNao };
enum class TImprimeFichaRegistro { tSim, tNao };
enum class TEmissaoBoleto { ebBancoEmite, ebClienteEmite, ebBancoReemite, ebBancoNaoReemite };
enum class TLayoutArquivo { laCNAB240, laCNAB400, laOutro };
enum class TTipoMovimento { tmRemessa, tmRetorno, tmRemessaTeste, tmRetornoTeste, tmOutro };

enum class TEspecieDocumento {
    edAluguel, edApoliceSeguro, edCheque, edContrato, edContribuicaoConfederativa,
    edCosseguros, edDividaAtivaEstado, edDividaAtivaMunicipio, edDividaAtivaUniao,
    edDuplicataMercantil, edDuplicataMercantialIndicacao, edDuplicataRural,
    edDuplicataServico, edDuplicataServicoIndicacao, edFatura, edLetraCambio,
    edMensalidadeEscolar, edNotaCreditoComercial, edNotaCreditoExportacao,
    edNotaCreditoIndustrial, edNotaCreditoRural, edNotaDebito, edNotaPromissoria,
    edNotaPromissoriaRural, edNotaSeguro, edOutros, edParcelaConsorcio, edRecibo,
    edTriplicataMercantil, edTriplicataServico, edWarrant
};

// 0-13 are remittance requests, 14-70 return outcomes.
enum class TTipoOcorrencia {
    toRemessaRegistrar, toRemessaBaixar, toRemessaDebitarEmConta,
    toRemessaConcederAbatimento, toRemessaCancelarAbatimento, toRemessaConcederDesconto,
    toRemessaCancelarDesconto, toRemessaAlterarVencimento, toRemessaProtestar,
    toRemessaCancelarInstrucaoProtesto, toRemessaDispensarJuros,
    toRemessaAlterarNomeEnderecoSacado, toRemessaAlterarNumeroControle,
    toRemessaOutrasOcorrencias, toRetornoRegistroConfirmado, toRetornoRegistroRecusado,
    toRetornoComandoRecusado, toRetornoLiquidado, toRetornoLiquidadoEmCartorio,
    toRetornoLiquidadoParcialmente, toRetornoLiquidadoSaldoRestante,
    toRetornoLiquidadoSemRegistro, toRetornoLiquidadoPorConta, toRetornoBaixaSolicitada,
    toRetornoBaixado, toRetornoBaixadoPorDevolucao, toRetornoBaixadoFrancoPagamento,
    toRetornoBaixaPorProtesto, toRetornoRecebimentoInstrucaoBaixar,
    toRetornoBaixaOuLiquidacaoEstornada, toRetornoTituloEmSer,
    toRetornoRecebimentoInstrucaoConcederAbatimento, toRetornoAbatimentoConcedido,
    toRetornoRecebimentoInstrucaoCancelarAbatimento, toRetornoAbatimentoCancelado,
    toRetornoRecebimentoInstrucaoConcederDesconto, toRetornoDescontoConcedido,
    toRetornoRecebimentoInstrucaoCancelarDesconto, toRetornoDescontoCancelado,
    toRetornoRecebimentoInstrucaoAlterarDados, toRetornoDadosAlterados,
    toRetornoRecebimentoInstrucaoAlterarVencimento, toRetornoVencimentoAlterado,
    toRetornoAlteracaoDadosNovaEntrada, toRetornoAlteracaoDadosBaixa,
    toRetornoRecebimentoInstrucaoProtestar, toRetornoProtestado,
    toRetornoRecebimentoInstrucaoSustarProtesto, toRetornoProtestoSustado,
    toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, toRetornoDebitoEmConta,
    toRetornoRecebimentoInstrucaoAlterarNomeSacado, toRetornoNomeSacadoAlterado,
    toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, toRetornoEnderecoSacadoAlterado,
    toRetornoEncaminhadoACartorio, toRetornoRetiradoDeCartorio,
    toRetornoRecebimentoInstrucaoDispensarJuros, toRetornoJurosDispensados,
    toRetornoManutencaoTituloVencido, toRetornoRecebimentoInstrucaoAlterarTipoCobranca,
    toRetornoTipoCobrancaAlterado, toRetornoDespesasProtesto,
    toRetornoDespesasSustacaoProtesto, toRetornoDebitoCustasAntecipadas,
    toRetornoCustasCartorioDistribuidor, toRetornoCustasEdital,
    toRetornoProtestoOuSustacaoEstornado, toRetornoDebitoTarifas,
    toRetornoAcertoDepositaria, toRetornoOutrasOcorrencias
};

class TgbEndereco {
public:
    QString Rua, Numero, Complemento, Bairro, Cidade, EMail;
    QString Estado;  // state abbreviation, at most 2 characters
    QString CEP;     // postal code, 8 digits

    // Copies every member.
    void Assign(const TgbEndereco& AEndereco);
};

class TgbBanco {
public:
    // Three-digit code or empty. Writing normalises: upper-cased, trimmed, zero-filled
    // on the left to three characters (longer codes keep their last three); "000"
    // (also what an empty value gives) empties the code.
    const QString& Codigo() const { return fCodigo; }
    void setCodigo(const QString& value);
    // Check digit of the code (modulo 11, weights 2 to 9); empty for an empty code.
    QString Digito() const;
    // The name given by the bank's rule class; raises when the class is missing.
    QString Nome() const;

    void Assign(const TgbBanco& ABanco);

private:
    QString fCodigo;
};

class TgbContaBancaria {
public:
    TgbBanco Banco;
    QString CodigoAgencia, DigitoAgencia, PostoAgencia;
    QString NumeroConta, DigitoConta;
    QString BancoCorrespondente;
    QString CodigoAgenciaCorrespondente, DigitoAgenciaCorrespondente;
    QString NumeroContaCorrespondente, DigitoContaCorrespondente;
    QString CIP, NomeCliente, TipoConta, UsoBanco;
    QString TipoContrato, NumeroContrato, DigitoContrato;
    QString BoletoResponsabilidade;
    int ImprimirDigitoBoleto = 0;    // 1: the nosso número is shown with "-" and its digit
    int NossoNumeroRegraPadrao = 0;  // switch read by the bank rules

    // Copies every member but the correspondent bank, agency and account, CIP,
    // BoletoResponsabilidade, ImprimirDigitoBoleto and NossoNumeroRegraPadrao, which
    // stay as they were.
    void Assign(const TgbContaBancaria& AContaBancaria);
};

// The copies of the model are the defaulted member-wise ones; each Assign makes such a
// copy and gives back what its rule leaves, so a member added later is copied too.
class TgbPessoa {
public:
    TgbPessoa() = default;
    TgbPessoa(const TgbPessoa&) = default;
    TgbPessoa& operator=(const TgbPessoa&) = default;
    virtual ~TgbPessoa() = default;

    TTipoInscricao TipoInscricao = TTipoInscricao::tiPessoaFisica;
    QString NumeroCPFCGC, Nome, EnderecoCedente, RazaoSocial;
    TgbEndereco Endereco;
    TgbContaBancaria ContaBancaria;

    // Copies every member, the account through its own Assign.
    void Assign(const TgbPessoa& APessoa);
};

class TgbCedente : public TgbPessoa {
public:
    QString CodigoConvenio, IdentificacaoEmpresa, CodigoEmpresaBanco;
    QString CodigoCedente, DigitoCodigoCedente, LinhaDigitavelRecibPagador;
    bool Cedente7posicoes = false;

    // What TgbPessoa::Assign does, then every member of its own but
    // IdentificacaoEmpresa and CodigoEmpresaBanco, which stay as they were.
    void Assign(const TgbCedente& ACedente);
};

// The 44-digit bar code of a title.
class TgbCobCodBar {
public:
    QString Codigo;
    // The 47-digit digitable line in its five groups, worked out from Codigo at each read.
    // A Codigo that is not 44 digits is refused.
    QString LinhaDigitavel() const;
    // The interleaved 2 of 5 drawing of Codigo: 50 pixels high, narrow 1 pixel, wide 3.
    static constexpr int AlturaImagem = 50;
    QImage Imagem() const;
    // One row of Imagem (all its rows are alike when Codigo is all digits); a null image
    // when Codigo has a non-digit (Imagem then shows the word "Erro").
    QImage LinhaImagem() const;
    // The same row at one bit a pixel (Format_Mono, a set bit black: colour table white,
    // black); a null image as LinhaImagem.
    QImage LinhaUmBit() const;
};

class TgbTitulo {
public:
    TgbTitulo() = default;
    TgbTitulo(const TgbTitulo&) = delete;
    virtual ~TgbTitulo() = default;

    TTipoOcorrencia TipoOcorrencia = TTipoOcorrencia::toRemessaRegistrar;
    QString OcorrenciaOriginal, MotivoRejeicaoComando;
    QString LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    TgbCedente Cedente;
    TgbPessoa Sacado;
    TgbPessoa SacadoAvalista;
    QString SeuNumero, NossoNumero, NumeroDocumento, Carteira;
    TAceiteDocumento AceiteDocumento = TAceiteDocumento::adNao;
    TImprimeComprovanteEntrega ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aNao;
    TImprimeFichaRegistro ImprimeFichaRegistro = TImprimeFichaRegistro::tNao;
    TEspecieDocumento EspecieDocumento = TEspecieDocumento::edRecibo;
    DateTime DataProcessamento, DataDocumento, DataVencimento, DataOcorrencia, DataCredito,
        DataAbatimento, DataDesconto, DataMoraJuros, DataProtesto, DataBaixa;
    Currency ValorDocumento, ValorDespesaCobranca, ValorAbatimento, ValorDesconto,
        ValorMoraJuros, ValorIOF, ValorOutrasDespesas, ValorOutrosCreditos;
    QStringList Instrucoes;
    TEmissaoBoleto EmissaoBoleto = TEmissaoBoleto::ebClienteEmite;
    Currency DescontoAbatimento, ValorCobrado;
    QString Parcela;
    int TipoIdentificadorBoleto = 4;
    int CobrancaRegistrada = 1;  // 0: unregistered collection
    QString DataJuliana;
    QString ChaveASBACE;         // set by CodigoBarra: the free field of bank 021, else empty
    int GeraObsevacaoPadraoVariaveis = 0;

    // Copies every member but DataJuliana and ChaveASBACE, the people through their
    // own Assign.
    void Assign(const TgbTitulo& ATitulo);

    // The nosso-número check digit of the title's bank.
    QString CalcularDigitoNossoNumero() const;
    QString DigitoNossoNumero() const { return CalcularDigitoNossoNumero(); }
    // A new bar code built from the title; also sets ChaveASBACE.
    TgbCobCodBar CodigoBarra();
    // The texts of the five bank-formatted boxes of the slip, rewritten in place by the
    // bank's rule. A missing rule class or operation leaves them as they are.
    void FormatarBoleto(QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento,
                        QString& AUsoBanco) const;
    // The three texts read as numbers in the library's format, added and written back.
    QString ModuloHsbc(const QString& Valor1, const QString& Valor2, const QString& Valor3) const;

    // The bank code of the assignor's account, three characters, zero-filled.
    QString CodigoBancoCedente() const;

private:
    // The member-wise copy Assign starts from; titles themselves are not copied.
    TgbTitulo& operator=(const TgbTitulo&) = default;
};

// An owning list of titles.
class TgbTituloList {
public:
    int Count() const { return static_cast<int>(fItens.size()); }
    // Appends a copy (made with Assign); the caller keeps its own title.
    int Add(const TgbTitulo& ATitulo);
    // Inserts the object itself; the list owns it.
    void Insert(int Index, std::unique_ptr<TgbTitulo> ATitulo);
    // Raises the list's index error for an index outside the list.
    TgbTitulo& GetItem(int Index) const;
    TgbTitulo& operator[](int Index) const { return GetItem(Index); }
    // Puts the object at Index; the replaced one is freed.
    void SetItem(int Index, std::unique_ptr<TgbTitulo> ATitulo);
    // Takes the object out and frees it; its former index, or -1 when not in the list.
    int Remove(const TgbTitulo* ATitulo);
    int IndexOf(const TgbTitulo* ATitulo) const;
    void Clear() { fItens.clear(); }
    // First index from AStartAt on whose item is exactly of class T (AExact) or derives
    // from it; -1 when none.
    template <class T>
    int FindInstanceOf(bool AExact, int AStartAt) const
    {
        if (AStartAt < 0)
            AStartAt = 0;
        for (int i = AStartAt; i < Count(); ++i) {
            const TgbTitulo* item = fItens[static_cast<std::size_t>(i)].get();
            if (AExact ? typeid(*item) == typeid(T) : dynamic_cast<const T*>(item) != nullptr)
                return i;
        }
        return -1;
    }

private:
    void checkIndex(int Index, bool allowEnd) const;
    std::vector<std::unique_ptr<TgbTitulo>> fItens;
};

// The lines of a remittance, taken one at a time as the bank's rule writes them, so
// a large file is never held as a list of texts.
class TgbLinhasRemessa {
public:
    virtual ~TgbLinhasRemessa() = default;
    virtual void Adicionar(const QString& linha) = 0;
    // A line already in the file's bytes (the platform's 8-bit code page, where every
    // byte has its character and comes back from it), as the collection files' record
    // writers make it: lines kept as bytes take it as it is, others as its text.
    virtual void AdicionarBytes(const QByteArray& linha);
    TgbLinhasRemessa& operator<<(const QString& linha)
    {
        Adicionar(linha);
        return *this;
    }
};

// The titles of a remittance read one at a time instead of held in the collection's
// list (a file of 100,000 titles would hold them all). Titulo(0) stays valid while
// the remittance is written; any other until the next title is asked for, in order.
class TgbFonteTitulos {
public:
    virtual ~TgbFonteTitulos() = default;
    virtual int Quantidade() const = 0;
    virtual const TgbTitulo& Titulo(int Indice) = 0;
    // Raises what checking every title raises (ConfereTitulosRemessa). GerarRemessa asks
    // once the bank's rule has given its lines, or raised, and before any file: the source
    // may check the titles as the rule reads them, and a title's fault is still told
    // before the rule's own refusal.
    virtual void Confere() = 0;
};

class TgbCobranca {
public:
    QString NomeArquivo;
    int NumeroArquivo = 0;
    DateTime DataArquivo;
    TLayoutArquivo LayoutArquivo = TLayoutArquivo::laCNAB400;
    TTipoMovimento TipoMovimento = TTipoMovimento::tmRetorno;
    TgbTituloList Titulos;
    // Notices of the last return read: records the bank's reader passed over, each
    // naming its line. Emptied by LerRetorno.
    QStringList Avisos;
    // When set, the remittance and its report take their titles from here, not from
    // Titulos, and the source checks them (TgbFonteTitulos::Confere).
    TgbFonteTitulos* FonteRemessa = nullptr;
    int QuantidadeRemessa() const { return FonteRemessa ? FonteRemessa->Quantidade() : Titulos.Count(); }
    const TgbTitulo& TituloRemessa(int Indice) const
    {
        return FonteRemessa ? FonteRemessa->Titulo(Indice) : Titulos.GetItem(Indice);
    }

    // Builds the remittance through the rule of the first title's bank and, when the
    // rule says so, writes it to NomeArquivo (lines of the platform's 8-bit code page
    // ending with CR LF; an existing file is replaced). Returns the rule's answer.
    bool GerarRemessa();
    // Reads NomeArquivo, recognises its layout by its first line (240 characters with
    // "2" at position 143, or 400 beginning "02RETORNO01COBRANCA") and has the rule of
    // the bank the file names fill Titulos. Returns the reader's answer; False also
    // for a file of fewer than 3 lines.
    bool LerRetorno();
    // The plain-text report of the collection, one entry per line.
    QStringList GerarRelatorio() const;
    // The same entries handed on one at a time, a title's block as soon as it is made.
    void GerarRelatorio(const std::function<void(const QString&)>& linha) const;
    // Its two parts: the header of the file, and the block of one title (the
    // report is the header and then the block of every title, in order).
    void CabecalhoRelatorio(const std::function<void(const QString&)>& linha) const;
    static void BlocoRelatorio(const TgbTitulo& titulo, const std::function<void(const QString&)>& linha);
    // The same block as the job prints it: the lines in UTF-8, each ending with a line
    // feed (a line that ends with one keeps only its own), appended to Saida. Blocks
    // made one after another may share a Memoria (below), which keeps what the next
    // block may repeat.
    class MemoriaBlocosUtf8;
    static void BlocoRelatorioUtf8(const TgbTitulo& titulo, QByteArray& Saida, MemoriaBlocosUtf8* Memoria = nullptr);
    QStringList Relatorio() const { return GerarRelatorio(); }

    // Dispatch of the remittance to the rule of the first title's bank; fills Remessa
    // and returns whether the lines are to be saved.
    bool GerarRemessaBanco(TgbLinhasRemessa& Remessa);
    bool GerarRemessaBanco(QStringList& Remessa);
    // Dispatch of a return file to the rule of the bank whose code the file carries
    // (three characters, as read from the file).
    bool LerRetornoBanco(const QString& CodigoBanco, const QStringList& Retorno);
};

// The assignor's lines of the last UTF-8 block, made again only for a title whose
// assignor differs in what they show: the titles of a file nearly all have one assignor.
class TgbCobranca::MemoriaBlocosUtf8 {
public:
    MemoriaBlocosUtf8();
    ~MemoriaBlocosUtf8();
    MemoriaBlocosUtf8(const MemoriaBlocosUtf8&) = delete;
    MemoriaBlocosUtf8& operator=(const MemoriaBlocosUtf8&) = delete;
    struct Cedente;  // made where the blocks are

private:
    friend class TgbCobranca;
    std::unique_ptr<Cedente> fCedente;
};

} // namespace torka::boletos
