// The claim of a title's registration at the boleto service: two workstations registering
// the same title at once would each send its boleto, and the bank would hold two. The run
// that claims the title sends it and gives the claim back once the answer is stored; a
// claim older than ten minutes is a run that stopped half-way and is taken over.
#pragma once

#include <QString>

namespace torka::plugboleto {

class ReservaRegistroPlugBoleto {
public:
    // Claims the title on the library's connection, committed at once unless the caller
    // holds a transaction; false when another run holds it.
    explicit ReservaRegistroPlugBoleto(qint64 titulo);
    // Gives the claim back (also when the registration failed).
    ~ReservaRegistroPlugBoleto();
    ReservaRegistroPlugBoleto(const ReservaRegistroPlugBoleto&) = delete;
    ReservaRegistroPlugBoleto& operator=(const ReservaRegistroPlugBoleto&) = delete;

    bool Obtida() const { return obtida_; }
    // The service's id stored on the title now, read after the claim: another run may have
    // registered it since the titles were read.
    QString IdArmazenado() const;

private:
    qint64 titulo_;
    bool obtida_ = false;
};

} // namespace torka::plugboleto
