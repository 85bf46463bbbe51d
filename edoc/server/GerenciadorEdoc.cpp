#include "edoc/server/GerenciadorEdoc.h"

#include <utility>

namespace torka::edoc {

GerenciadorEdoc::GerenciadorEdoc(QObject* dono, net::Transport transporte)
    : cliente(std::move(transporte)), TimerAtualizaStatus(dono), TimerStandBy(dono)
{
}

GerenciadorEdoc::~GerenciadorEdoc() = default;

} // namespace torka::edoc
