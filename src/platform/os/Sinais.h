#pragma once
// Ending a program when the system asks it to: SIGTERM (session logout, shutdown), SIGINT (Ctrl+C) and
// SIGHUP (the terminal went away).
//
//   os::InstalaSinaisEncerramento();          // again after the Firebird client's first attachment,
//                                              // which installs handlers of its own for SIGINT and SIGTERM
//   int fd = os::DescritorSinaisEncerramento(); // readable once a signal arrived (watch it in the event loop)
//   while (int s = os::LeSinalEncerramento()) ...  // on the main thread: start the program's closing path
//   if (os::EncerramentoPedido()) ...          // long loops poll it beside their own cancel flag
//   return os::CodigoSaidaSinal(os::SinalEncerramento());  // 128 + the signal: "stopped by it"
//
// The handler only records the signal and writes its number into a pipe (nothing else is safe inside a
// signal handler); whoever watches the pipe runs the closing path on its own thread. A second signal
// while the first is being handled ends the process at once, with the status of the second one.
namespace qvor::os {

// Installs the handlers of the three signals (the first call also creates the pipe). Calling it again
// puts them back when a library replaced them. Thread-safe enough for start-up (main thread).
void InstalaSinaisEncerramento();

// The read end of the pipe (non-blocking), -1 before the first installation.
int DescritorSinaisEncerramento();

// Reads one signal number written by the handler; 0 when none is pending.
int LeSinalEncerramento();

// Whether the program was asked to end (a closing signal, or PedeEncerramento), and which signal (0: none).
bool EncerramentoPedido();
int SinalEncerramento();

// The program's own closing under a run (its main window closed): long loops stop at their next step as
// for a signal, asking nothing; the exit status stays the program's own.
void PedeEncerramento();

// The exit status of a program stopped by a signal: 128 + its number (0 stays 0).
int CodigoSaidaSinal(int sinal);

// The signal's name for messages ("SIGTERM", "SIGINT", "SIGHUP", or its number).
const char* NomeSinal(int sinal);

}  // namespace qvor::os
