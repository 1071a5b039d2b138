#pragma once
// Waiting for the client's tasks the way the game does, by draining the main-thread queue, and
// signing a client in.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/MainThread.h"
#include "engine/core/Task.h"
#include "services/gameservices/GameServicesClient.h"

namespace wg::services::test {

// Drains the main-thread queue until the task is done or `limit` has passed; returns how long
// it took.
template <class T>
std::chrono::milliseconds Await(const Task<T>& task,
                                std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    auto start = std::chrono::steady_clock::now();
    while (!task.IsDone() && std::chrono::steady_clock::now() - start < limit) {
        MainThread::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start);
}

// The error a failed task ended with.
template <class T>
ServicesError ErrorOf(const Task<T>& task) {
    try {
        task.Result();
    } catch (const ServicesError& error) {
        return error;
    } catch (const std::exception& other) {
        return ServicesError(ErrorKind::Other, "not_a_services_error", other.what());
    }
    return ServicesError(ErrorKind::Other, "no_error", "the task succeeded");
}

// Signs `client` in as the development account `account`, failing the test on any error.
inline void SignInAs(GameServicesClient& client, const std::string& account) {
    auto code = client.RequestDevelopmentCode(account);
    Await(code);
    ASSERT_FALSE(code.Failed()) << ErrorOf(code).what();
    auto signIn = client.SignInWithGooglePlayCode(code.Result());
    Await(signIn);
    ASSERT_FALSE(signIn.Failed()) << ErrorOf(signIn).what();
}

}  // namespace wg::services::test
