#pragma once

#include <QCoro/QCoroTask>

class TokenVault;

// Earlier versions kept the pupils' sign-in tokens in their records in box "user". At start-up
// each record that still holds tokens hands them to the vault, and loses them only once the
// keyring has them. With no keyring the record keeps them: moving them into this run's memory
// alone would sign the pupil out at the next start. A later start that finds a keyring moves
// them then. Never fails: what cannot be moved is logged and stays where it is.
QCoro::Task<> moveStoredTokensToVault(TokenVault &vault);
